/*
 * Finds the design row of a held item through the current table root, giving null when the root or
 * its item table is absent.
 */
#include "data/ServerItem.h"

#include "data/DataTable.h"

namespace VantrelPuzzle::Network {

const Data::IItem* ServerItem::TableData() const {
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!root || !root->itemTable) return nullptr;
  return root->itemTable->GetItem(tableId);
}

}  // namespace VantrelPuzzle::Network
