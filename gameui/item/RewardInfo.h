#pragma once
#include <cstdint>

namespace VantrelPuzzle::GameItem {

// A reward by item table id, for lists assembled from ids.
class RewardInfo {
 public:
  int32_t itemId = 0;
  int64_t amount = 0;
};

}  // namespace VantrelPuzzle::GameItem
