#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {
class AssetPanelUI;
}

namespace VantrelPuzzle::Shop {

// Up to two costs, one asset panel each; a panel without a cost hides.
class PriceGroupObject : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, PriceGroupObject)
  ENGINE_COMPONENT(PriceGroupObject)

  std::vector<Engine::Ref<AssetPanelUI>> priceType;

  // A cost whose item id is not above 0 is none.
  void SetItemPrice(int32_t id1, int64_t count1, int32_t id2, int64_t count2);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Shop
