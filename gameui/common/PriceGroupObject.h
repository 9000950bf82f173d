#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Shop {

// A cost of up to two prices; it shows the first (the level-up cost has one).
class PriceGroupObject : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, PriceGroupObject)
  ENGINE_COMPONENT(PriceGroupObject)

  void SetItemPrice(int32_t itemId, int64_t count, int32_t secondItemId, int64_t secondCount);
  int32_t ShownItemId = 0;
  int64_t ShownCount = 0;
};

}  // namespace VantrelPuzzle::Shop
