/*
 * Builds the strings that address sprites in the UI atlases, and looks up localized stat labels.
 * Most methods choose a sprite name with a switch and pass it with the atlas to InAtlas, which
 * joins the two; whether that atlas really holds the sprite is not checked here. Hero, rider and
 * mount images come from the data tables instead, and a path found there is returned as the row
 * gives it. The methods keep no state between calls, and each table is tested for null before it
 * is read.
 */
#include "gameui/common/GetGameUIAtlasPath.h"

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/HeroTable.h"
#include "data/MountTable.h"
#include "data/RiderTable.h"
#include "data/localization/Localization.h"

namespace VantrelPuzzle::Hero {

namespace {

using PellowBase::CharacterElementType;
using PellowBase::EquipmentRarityType;
using PellowBase::StatType;
using AtlasTypes = GetGameUIAtlasPath::AtlasTypes;

// For example, Farm with "item_bg_normal" gives "FarmUI[item_bg_normal]".
std::string InAtlas(AtlasTypes type, const std::string& sprite) {
  return GetGameUIAtlasPath::GetAtlasTypeName(type) + "[" + sprite + "]";
}

// The element's word in the sprite names; anything but one element is fire.
const char* ElementWord(CharacterElementType elementType) {
  switch (elementType) {
    case CharacterElementType::Ice:
      return "ice";
    case CharacterElementType::Wind:
      return "wind";
    case CharacterElementType::Light:
      return "light";
    case CharacterElementType::Dark:
      return "dark";
    default:
      return "fire";
  }
}

// A flat stat and its percent form share one icon. Attack has no case of its own, so it takes the
// offense icon together with every stat not listed. GetStatTypeToText groups the stats in the same
// way, so a new stat usually needs a case in both.
const char* StatSprite(StatType statType) {
  switch (statType) {
    case StatType::Defense:
    case StatType::DefensePercent:
      return "icon_character_defense";
    case StatType::Hp:
    case StatType::HpPercent:
      return "icon_character_health";
    case StatType::CriticalRate:
      return "icon_character_critical";
    case StatType::CriticalDamage:
      return "icon_character_critical_damage_up";
    default:
      return "icon_character_offense";
  }
}

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

}  // namespace

// These names become the part before the bracket in each address InAtlas builds. GetRanchIcon
// spells out "FarmUI" in its own strings, so a changed farm name has to be changed there too.
std::string GetGameUIAtlasPath::GetAtlasTypeName(AtlasTypes type) {
  switch (type) {
    case AtlasTypes::Farm:
      return "FarmUI";
    case AtlasTypes::Ingame:
      return "IngameUI";
    case AtlasTypes::SKill:
      return "SkillAtlas";
    default:
      return "CommonUI";
  }
}

// Ice in the Common atlas gives "CommonUI[icon_elemental_ice_medium_circle]". The element word
// sits in the middle of the name, so each element needs a sprite with the same prefix and suffix.
std::string GetGameUIAtlasPath::GetElementSpriteName(AtlasTypes type, CharacterElementType elementType) {
  return InAtlas(type, std::string("icon_elemental_") + ElementWord(elementType) + "_medium_circle");
}

std::string GetGameUIAtlasPath::GetElementAttackSpriteName(AtlasTypes type, CharacterElementType elementType) {
  return InAtlas(type, std::string("icon_elemental_attack_") + ElementWord(elementType));
}

std::string GetGameUIAtlasPath::GetElementDefenseSpriteName(AtlasTypes type, CharacterElementType elementType) {
  return InAtlas(type, std::string("icon_elemental_defense_") + ElementWord(elementType));
}

std::string GetGameUIAtlasPath::GetElementSkillOutLineSpriteName(AtlasTypes type, CharacterElementType elementType) {
  return InAtlas(type, std::string("skill_outline_") + ElementWord(elementType) + "_square");
}

std::string GetGameUIAtlasPath::GetElementSkillOutLineSpriteNameTypeCircle(AtlasTypes type,
                                                                           CharacterElementType elementType) {
  return InAtlas(type, std::string("skill_outline_") + ElementWord(elementType) + "_circle_ingame");
}

std::string GetGameUIAtlasPath::GetStat1TypeSpriteName(AtlasTypes type, StatType statType) {
  return InAtlas(type, StatSprite(statType));
}

// The second icon style is the first one's name plus "_2", so Hp gives "icon_character_health_2".
// A new name in StatSprite therefore needs two sprites.
std::string GetGameUIAtlasPath::GetStat2TypeSpriteName(AtlasTypes type, StatType statType) {
  return InAtlas(type, std::string(StatSprite(statType)) + "_2");
}

// The names mix upper and lower case, such as item_bg_Rare beside item_bg_legendary, and are
// returned exactly so. Normal has no case and shares the default.
std::string GetGameUIAtlasPath::GetItemRarityBgSpriteName(AtlasTypes type, EquipmentRarityType rarity) {
  switch (rarity) {
    case EquipmentRarityType::Rare:
      return InAtlas(type, "item_bg_Rare");
    case EquipmentRarityType::Epic:
      return InAtlas(type, "item_bg_Epic");
    case EquipmentRarityType::Legend:
      return InAtlas(type, "item_bg_legendary");
    default:
      return InAtlas(type, "item_bg_normal");
  }
}

// Normal has its own rank sprite here, while an unlisted rarity falls back to item_bg_normal, the
// plain background without a rank.
std::string GetGameUIAtlasPath::GetItemRarityRankSpriteName(AtlasTypes type, EquipmentRarityType rarity) {
  switch (rarity) {
    case EquipmentRarityType::Normal:
      return InAtlas(type, "item_bg_rank_normal");
    case EquipmentRarityType::Rare:
      return InAtlas(type, "item_bg_rank_rare");
    case EquipmentRarityType::Epic:
      return InAtlas(type, "item_bg_rank_epic");
    case EquipmentRarityType::Legend:
      return InAtlas(type, "item_bg_rank_legendary");
    default:
      return InAtlas(type, "item_bg_normal");
  }
}

// Turns the enum value into an index into kElements. Resistances count from FireResistance, so
// FireResistance + 2 picks Wind and gives "FarmUI[icon_elemental_defense_wind]". Attacks use the
// value itself as the index, which needs IceAttack to DarkAttack to be 1 to 4 in the order of the
// array. Fire attack and any value outside both ranges end at the last return.
std::string GetGameUIAtlasPath::GetHeroTypeSpriteName(Data::ElementalStatType statType) {
  using E = Data::ElementalStatType;
  static constexpr CharacterElementType kElements[] = {CharacterElementType::Fire, CharacterElementType::Ice,
                                                       CharacterElementType::Wind, CharacterElementType::Light,
                                                       CharacterElementType::Dark};
  const int value = static_cast<int>(statType);
  if (value >= static_cast<int>(E::FireResistance) && value <= static_cast<int>(E::DarkResistance))
    return GetElementDefenseSpriteName(AtlasTypes::Farm, kElements[value - static_cast<int>(E::FireResistance)]);
  if (value >= static_cast<int>(E::IceAttack) && value <= static_cast<int>(E::DarkAttack))
    return GetElementAttackSpriteName(AtlasTypes::Farm, kElements[value]);
  return GetElementAttackSpriteName(AtlasTypes::Farm, CharacterElementType::Fire);
}

// The atlas argument matters only for the placeholder; a found row's SymbolPath is returned
// without it, even when that path is empty.
std::string GetGameUIAtlasPath::GetHeroSymbolSpriteName(AtlasTypes type, int32_t heroId) {
  const Data::DataTable* tables = Tables();
  if (tables && tables->heroTable)
    if (const Data::HeroTableData* row = tables->heroTable->FindHeroData(heroId)) return row->SymbolPath;
  return InAtlas(type, "character_symbol_muscleman");
}

// The sprite numbers run against the ranks: rank 1 gives total_war_trophy_5 and rank 4 gives
// total_war_trophy_2. Rank 0, negative ranks and ranks from 5 up give total_war_trophy_1, and the
// range test also keeps the index inside the array.
std::string GetGameUIAtlasPath::GetRankingTrophySprite(int32_t rank) {
  static const char* const trophies[] = {"total_war_trophy_5", "total_war_trophy_4", "total_war_trophy_3",
                                         "total_war_trophy_2"};
  return InAtlas(AtlasTypes::Farm, rank >= 1 && rank <= 4 ? trophies[rank - 1] : "total_war_trophy_1");
}

// Matches on the raw number of the building type, so renumbering the enum would silently change
// the icons. Numbers between the cases, such as 13, give an empty string, which callers must be
// ready for.
std::string GetGameUIAtlasPath::GetRanchIcon(PellowBase::BuildingType type) {
  switch (static_cast<int>(type)) {
    case 1:
      return "FarmUI[icon_dispatch_TownHall]";
    case 2:
      return "FarmUI[icon_dispatch_Gym]";
    case 3:
      return "FarmUI[icon_dispatch_Station]";
    case 10:
      return "FarmUI[icon_dispatch_Warehouse]";
    case 11:
      return "FarmUI[icon_dispatch_Mine]";
    case 12:
      return "FarmUI[icon_dispatch_Farmland]";
    case 14:
      return "FarmUI[icon_dispatch_Pub]";
    case 15:
      return "FarmUI[icon_dispatch_Fountain]";
    case 16:
      return "FarmUI[icon_dispatch_Forge]";
    case 17:
      return "FarmUI[icon_dispatch_Grassland]";
    default:
      return {};
  }
}

// Any type other than Rider is looked up as a mount. The rider id is checked before GetRiderData
// because that call's result is used directly, with no null test, while FindMountData reports a
// missing row as null.
std::string GetGameUIAtlasPath::GetCharIconSpriteName(Network::C_CharacterType charType, int32_t id) {
  const Data::DataTable* tables = Tables();
  if (!tables) return {};
  if (charType == Network::C_CharacterType::Rider) {
    if (!tables->riderTable || !tables->riderTable->CheckRiderTableID(id)) return {};
    return tables->riderTable->GetRiderData(id).IconPath();
  }
  if (!tables->mountTable) return {};
  const Data::MountTableData* row = tables->mountTable->FindMountData(id);
  return row ? row->IconPath() : std::string();
}

std::string GetGameUIAtlasPath::GetStatTypeToText(StatType statType) {
  switch (statType) {
    case StatType::Defense:
    case StatType::DefensePercent:
      return Localization::GetLocalString("Character/UI_Status_Defense");
    case StatType::Hp:
    case StatType::HpPercent:
      return Localization::GetLocalString("Character/UI_Status_Hp");
    case StatType::CriticalRate:
      return Localization::GetLocalString("Character/UI_Status_CriticalRate");
    case StatType::CriticalDamage:
      return Localization::GetLocalString("Character/UI_Status_CriticalDamage");
    default:
      return Localization::GetLocalString("Character/UI_Status_Attack");
  }
}

}  // namespace VantrelPuzzle::Hero
