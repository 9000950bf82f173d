#pragma once
#include <cstdint>

namespace VantrelPuzzle::Network {

// The mirror's copy of one collected equipment piece or mount.
class ClientCollectionData {
 public:
  int32_t TableId = 0;
  // Copies held that can be registered.
  int32_t Amount = 0;
  // Collection grade; upgradable only below 5.
  int32_t Grade = 0;
  // Copies registered at the current grade.
  int32_t RegisteredCount = 0;
  // 1 once the first-earn reward was taken.
  uint8_t ReceivedReward = 0;
};

}  // namespace VantrelPuzzle::Network
