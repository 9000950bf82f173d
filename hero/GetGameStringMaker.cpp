/*
 * Turns enum values into display text, either by looking up a localisation key or by formatting a
 * number. The table lookups index an array of keys by the enum's number, after a range check that
 * keeps the index inside the array, so the order of each table has to follow the enum's numbering.
 * Stat values go through one formatter, and the mount main option uses it too after VantrelUtils
 * has summed the value.
 */
#include "hero/GetGameStringMaker.h"

#include "PellowEnums.h"
#include "data/localization/Localization.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gameui/common/VantrelUtils.h"

namespace VantrelPuzzle::Hero {

namespace {

using PellowBase::StatType;

// Shared fallback for a stat type without a text: logs its number, so the bad value can be found,
// and returns "-" in place of a name.
std::string BadStat(StatType statType) {
  Engine::Log::Error("스탯 이름 출력 실패 - 잘못된 스탯 타입" + std::to_string(static_cast<int>(statType)));
  return "-";
}

}  // namespace

std::string GetGameStringMaker::GetStatName(StatType statType) {
  // Stat number n reads entry n - 1, so 1 reads keys[0] and 8 reads keys[7]. Flat and percent
  // kinds have separate keys here.
  static const char* const keys[] = {
      "Character/UI_Status_Attack_Parameter",       "Character/UI_Status_Attack_Percent_Parameter",
      "Character/UI_Status_Defense_Parameter",      "Character/UI_Status_Defense_Percent_Parameter",
      "Character/UI_Status_Hp_Parameter",           "Character/UI_Status_Hp_Percent_Parameter",
      "Character/UI_Status_CriticalRate_Parameter", "Character/UI_Status_CriticalDamage_Parameter"};
  const int value = static_cast<int>(statType);
  // Has to run before the lookup: 0 would read keys[-1] and 9 would read keys[8], both outside the
  // array.
  if (value < 1 || value > 8) return BadStat(statType);
  return Localization::GetLocalString(keys[value - 1]);
}

std::string GetGameStringMaker::GetStatNameSimple(StatType statType) {
  // Indexed like GetStatName, but a flat kind and its percent kind share the flat key, so 1 and 2
  // give the same name.
  static const char* const keys[] = {
      "Character/UI_Status_Attack_Parameter",       "Character/UI_Status_Attack_Parameter",
      "Character/UI_Status_Defense_Parameter",      "Character/UI_Status_Defense_Parameter",
      "Character/UI_Status_Hp_Parameter",           "Character/UI_Status_Hp_Parameter",
      "Character/UI_Status_CriticalRate_Parameter", "Character/UI_Status_CriticalDamage_Parameter"};
  const int value = static_cast<int>(statType);
  if (value < 1 || value > 8) return BadStat(statType);
  return Localization::GetLocalString(keys[value - 1]);
}

std::string GetGameStringMaker::GetStatString(StatType statType) {
  switch (statType) {
    case StatType::Defense:
      return Localization::GetLocalString("Character/UI_Status_Defense");
    case StatType::Hp:
      return Localization::GetLocalString("Character/UI_Status_Hp");
    case StatType::CriticalRate:
      return Localization::GetLocalString("Character/UI_Status_CriticalRate");
    case StatType::CriticalDamage:
      return Localization::GetLocalString("Character/UI_Status_CriticalDamage");
    default:
      // There is no error branch here: a value without a case of its own takes the attack text.
      return Localization::GetLocalString("Character/UI_Status_Attack");
  }
}

std::string GetGameStringMaker::GetStatValueString(StatType statType, float value) {
  switch (statType) {
    case StatType::AttackPercent:
    case StatType::DefensePercent:
    case StatType::HpPercent:
    case StatType::CriticalRate:
    case StatType::CriticalDamage:
      // The value counts in ten-thousandths: 1250 / 10000 * 100 is 12.5, shown as "12.50%".
      return Engine::Format::Composite("{0:N2}%", static_cast<double>(value) / 10000.0 * 100.0);
    case StatType::Attack:
    case StatType::Defense:
    case StatType::Hp:
      return Engine::Format::Composite("{0:N0}", static_cast<double>(value));
    default:
      return BadStat(statType);
  }
}

std::string GetGameStringMaker::GetMountMainOptionStat(StatType statType, float baseValue, float levelstat,
                                                       int32_t level) {
  // The sum keeps the stat type, so it is shown as a percentage or a whole number by the same rule
  // as a plain stat value.
  return GetStatValueString(statType, VantrelUtils::GetMountMainOptionStatSum(statType, baseValue, levelstat, level));
}

std::string GetGameStringMaker::GetMountStatName(Data::ElementalStatType mountStatType) {
  static const char* const keys[] = {"Character/MountStat_FireAttack",      "Character/MountStat_IceAttack",
                                     "Character/MountStat_WindAttack",      "Character/MountStat_LightAttack",
                                     "Character/MountStat_DarkAttack",      "Character/MountStat_FireResistance",
                                     "Character/MountStat_IceResistance",   "Character/MountStat_WindResistance",
                                     "Character/MountStat_LightResistance", "Character/MountStat_DarkResistance"};
  // This enum counts from 0, so its number is the index itself, without the minus one of the stat
  // tables.
  const int value = static_cast<int>(mountStatType);
  if (value < 0 || value > 9) {
    Engine::Log::Error("마운트 스탯 이름 출력 실패 - 잘못 된 스탯 타입 " + std::to_string(value));
    return "-";
  }
  return Localization::GetLocalString(keys[value]);
}

std::string GetGameStringMaker::GetMountClassName(Data::MountClass mountClass) {
  static const char* const keys[] = {"Character/MountClass_Attack", "Character/MountClass_Defense",
                                     "Character/MountClass_Balance"};
  const int value = static_cast<int>(mountClass);
  // The bound and the table belong together: a further class needs a key at its own index and a
  // higher limit here.
  if (value < 0 || value > 2) {
    Engine::Log::Error("마운트 클래스 이름 출력 실패 - 잘못 된 타입 " + std::to_string(value));
    return "-";
  }
  return Localization::GetLocalString(keys[value]);
}

std::string GetGameStringMaker::GetRarityName(PellowBase::EquipmentRarityType rarityType) {
  static const char* const keys[] = {"Common/Rarity_Normal", "Common/Rarity_Rare", "Common/Rarity_Epic",
                                     "Common/Rarity_Legend"};
  const int value = static_cast<int>(rarityType);
  // Rarity 1 reads keys[0] and 4 reads keys[3]; other values give "-" without a log entry.
  if (value < 1 || value > 4) return "-";
  return Localization::GetLocalString(keys[value - 1]);
}

std::string GetGameStringMaker::GetEquipmentSlotName(PellowBase::EquipmentSlotType slotType) {
  static const char* const keys[] = {"Common/EquipmentSlotType_Hair",  "Common/EquipmentSlotType_Acc",
                                     "Common/EquipmentSlotType_Body",  "Common/EquipmentSlotType_Pants",
                                     "Common/EquipmentSlotType_Shoes", "Common/EquipmentSlotType_Gloves"};
  const int value = static_cast<int>(slotType);
  // Slot numbers start at 1 as well, so 6 reads the last key, keys[5].
  if (value < 1 || value > 6) return "-";
  return Localization::GetLocalString(keys[value - 1]);
}

std::optional<std::string> GetGameStringMaker::GetTicketName(PellowBase::TicketType ticketType) {
  // Returning nullopt instead of "-" lets the caller tell a ticket without a name from a real
  // text.
  switch (ticketType) {
    case PellowBase::TicketType::Stage:
      return Localization::GetLocalString("Item/StageStamina");
    case PellowBase::TicketType::Search:
      return Localization::GetLocalString("Item/Stamina");
    default:
      return std::nullopt;
  }
}

}  // namespace VantrelPuzzle::Hero
