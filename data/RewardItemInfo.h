#pragma once
#include <cstdint>

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::GameItem {

// One item of a reward display. `item` points into the tables (which live for
// the run) and is null for a plain id without a row.
class RewardItemInfo {
 public:
  const Data::IItem* item = nullptr;
  int64_t amount = 0;
};

}  // namespace VantrelPuzzle::GameItem
