/*
 * Resolves one cost from either an item kind or a table id, looking the other half up in the
 * shared item table.
 */
#include "gameui/common/UIAssetPanelData.h"

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle {

UIAssetPanelData::UIAssetPanelData(PellowBase::ItemType type, int64_t cost) : itemCost(cost) {
  Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->GetItem(type) : nullptr;
  if (item) {
    ItemId = item->ItemID();
    itemType = type;
  } else {
    // Id and kind fall back together, and the given cost is kept.
    ItemId = 1;
    itemType = PellowBase::ItemType::Gold;
  }
}

UIAssetPanelData::UIAssetPanelData(int32_t itemId, int64_t cost) : ItemId(itemId), itemCost(cost) {
  Data::DataTable* tables = Data::DataTable::Instance();
  if (tables && tables->itemTable) {
    itemType = tables->itemTable->GetItemType(itemId);
  } else {
    // The kind keeps its Gold default here, beside the id passed in.
    Engine::Log::Error("ui: no item table to resolve the cost item " + std::to_string(itemId));
  }
}

}  // namespace VantrelPuzzle
