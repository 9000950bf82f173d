#pragma once
#include <cstdint>
#include <functional>

#include "gameui/item/ItemCount.h"

namespace VantrelPuzzle::GameItem {

// The held amount of an item type against a cost: "held/cost", the held part
// abbreviated and red when short.
class ItemCountEnoughCost : public ItemCount {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, ItemCountEnoughCost)
  ENGINE_COMPONENT(ItemCountEnoughCost)

  std::function<void()> updateCallback;

  void SetCost(int32_t cost);
  int32_t CostAmount() const { return _costAmount; }

  void _UpdateCount() override { _UpdateText(); }

 private:
  void _UpdateText();

  int32_t _costAmount = 0;
};

}  // namespace VantrelPuzzle::GameItem
