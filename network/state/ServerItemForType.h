#pragma once
#include <cstdint>
#include <map>

#include "PellowFwd.h"
#include "data/ServerItem.h"

namespace VantrelPuzzle::Network {

// Every held item of one type with their running total. Holds its own
// ServerItem copies, written by the same updates as the by-id map.
class ServerItemForType {
 public:
  int64_t ItemAmount() const { return _itemAmount; }
  const std::map<int32_t, ServerItem>& Items() const { return _items; }

  // Sets the entry's amount or adds it, then recomputes the total.
  void Store(int32_t id, PellowBase::ItemType type, int64_t amount);
  // False when the id was not held; the total is recomputed only after a removal.
  bool Remove(int32_t id);

 private:
  void _Recompute();

  std::map<int32_t, ServerItem> _items;
  int64_t _itemAmount = 0;
};

}  // namespace VantrelPuzzle::Network
