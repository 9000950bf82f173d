#pragma once
#include <cstdint>
#include <string>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

// Least form of a cost display: the cost, red when the player holds less,
// and the address of the item type's icon (not loaded).
class CostIndicator : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, CostIndicator)
  ENGINE_COMPONENT(CostIndicator)

  Engine::Ref<Engine::Image> icon;  // optional
  Engine::Ref<Engine::Text> costText;

  void SetCost(PellowBase::ItemType itemType, int64_t cost);

  PellowBase::ItemType ItemType() const { return _itemType; }
  int64_t Cost() const { return _cost; }
  const std::string& IconPath() const { return _iconPath; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  PellowBase::ItemType _itemType = PellowBase::ItemType::None;
  int64_t _cost = 0;
  std::string _iconPath;
};

}  // namespace VantrelPuzzle
