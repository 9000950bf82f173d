#pragma once
#include <cstdint>

#include "PellowRecords.h"

namespace VantrelPuzzle::Network {

// One reward line of an answer, copied out of the packet.
class SimpleRewardItem {
 public:
  int64_t ItemAmount = 0;
  int32_t ItemTableId = 0;
};

}  // namespace VantrelPuzzle::Network
