#pragma once
#include <string>

#include "PellowEnums.h"
#include "data/SharedTableEnums.h"

namespace VantrelPuzzle::Data {

// The model-part column of an equipment slot, for every row type that carries
// the six parts columns (costumes, heroes' defaults); null for other slots.
template <typename Row>
const std::string* ModelPartsBySlot(const Row& row, PellowBase::EquipmentSlotType slotType) {
  switch (slotType) {
    case PellowBase::EquipmentSlotType::Hair:
      return &row.HairParts;
    case PellowBase::EquipmentSlotType::Acc:
      return &row.AccParts;
    case PellowBase::EquipmentSlotType::Body:
      return &row.BodyParts;
    case PellowBase::EquipmentSlotType::Pants:
      return &row.PantsParts;
    case PellowBase::EquipmentSlotType::Shoes:
      return &row.ShoesParts;
    case PellowBase::EquipmentSlotType::Gloves:
      return &row.GlovesParts;
    default:
      return nullptr;
  }
}

}  // namespace VantrelPuzzle::Data
