#pragma once
#include <cstdint>

#include "PellowEnums.h"

namespace VantrelPuzzle::Network {

// The collection level of one mount element.
class ClientMountSlotData {
 public:
  PellowBase::CharacterElementType SlotType = PellowBase::CharacterElementType::Fire;
  int32_t Level = 0;
  int64_t Exp = 0;
};

}  // namespace VantrelPuzzle::Network
