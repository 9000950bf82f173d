#pragma once
#include <cstdint>

#include "PellowEnums.h"

namespace VantrelPuzzle {

// One cost: the kind of item paid, its table id and the amount needed.
struct UIAssetPanelData {
  PellowBase::ItemType itemType = PellowBase::ItemType::Gold;
  int32_t ItemId = 1;
  int64_t itemCost = 0;

  UIAssetPanelData() = default;
  // The first item row of the kind; a kind without one becomes Gold, id 1.
  // Mount is not an item-table kind: throws the table's InvalidArgumentError.
  UIAssetPanelData(PellowBase::ItemType type, int64_t cost);
  // The kind is that of the item id (ranged ids resolve through their tables).
  UIAssetPanelData(int32_t itemId, int64_t cost);
};

}  // namespace VantrelPuzzle
