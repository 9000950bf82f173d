#pragma once
#include <cstdint>

namespace VantrelPuzzle::Network {

// The mirror's copy of one collected equipment piece or mount.
class ClientCollectionData {
 public:
  int32_t TableId = 0;
  int32_t Amount = 0;
  int32_t Grade = 0;
  int32_t RegisteredCount = 0;
  uint8_t ReceivedReward = 0;
};

class ClientEquipData : public ClientCollectionData {};
class ClientMountData : public ClientCollectionData {};

}  // namespace VantrelPuzzle::Network
