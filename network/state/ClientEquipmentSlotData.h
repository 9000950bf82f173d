#pragma once
#include <cstdint>

#include "PellowEnums.h"

namespace VantrelPuzzle::Network {

// The collection level of one equipment slot.
class ClientEquipmentSlotData {
 public:
  PellowBase::EquipmentSlotType SlotType = PellowBase::EquipmentSlotType::None;
  int32_t Level = 0;
  int64_t Exp = 0;
};

}  // namespace VantrelPuzzle::Network
