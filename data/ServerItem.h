#pragma once
#include <cstdint>

#include "PellowEnums.h"
#include "data/IItem.h"

namespace VantrelPuzzle::Network {

// One held item or asset as the mirror keeps it.
class ServerItem {
 public:
  ServerItem() = default;
  ServerItem(int32_t id, PellowBase::ItemType type, int64_t count) : tableId(id), itemType(type), amount(count) {}

  int32_t tableId = 0;
  PellowBase::ItemType itemType = PellowBase::ItemType::None;
  // 0 is a valid stored amount.
  int64_t amount = 0;

  // The item's design row (ItemTable::GetItem: a ranged id without a row raises,
  // a plain one is null). Looked up on each read, not kept: a reloaded table
  // root would leave a kept row dangling.
  const Data::IItem* TableData() const;
};

}  // namespace VantrelPuzzle::Network
