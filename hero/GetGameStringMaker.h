#pragma once
#include <optional>
#include <string>

#include "PellowFwd.h"
#include "data/TableEnums.h"

namespace VantrelPuzzle::Hero {

// Game enums as shown texts: localised names, stat values, rarity, slot and
// ticket names. A value without a text gives "-" (stat kinds also log it).
class GetGameStringMaker {
 public:
  static std::string GetStatName(PellowBase::StatType statType);
  static std::string GetStatNameSimple(PellowBase::StatType statType);
  static std::string GetStatString(PellowBase::StatType statType);
  // Percent kinds per ten thousand with two decimals ("12.50%"), the others
  // as grouped integers ("1,234,567").
  static std::string GetStatValueString(PellowBase::StatType statType, float value);
  static std::string GetMountMainOptionStat(PellowBase::StatType statType, float baseValue, float levelstat,
                                            int32_t level);
  static std::string GetMountStatName(Data::ElementalStatType mountStatType);
  static std::string GetMountClassName(Data::MountClass mountClass);
  static std::string GetRarityName(PellowBase::EquipmentRarityType rarityType);
  static std::string GetEquipmentSlotName(PellowBase::EquipmentSlotType slotType);
  static std::optional<std::string> GetTicketName(PellowBase::TicketType ticketType);
};

}  // namespace VantrelPuzzle::Hero
