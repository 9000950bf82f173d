// Game enums as shown texts and as UI sprite addresses.
#include <gtest/gtest.h>

#include "PellowEnums.h"
#include "engine/core/Log.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "hero/GetGameStringMaker.h"

namespace {

using PellowBase::CharacterElementType;
using PellowBase::StatType;
using VantrelPuzzle::Data::ElementalStatType;
using VantrelPuzzle::Hero::GetGameStringMaker;
using Atlas = VantrelPuzzle::Hero::GetGameUIAtlasPath;

TEST(GetGameStringMaker, StatValuesArePercentsPerTenThousandOrGroupedIntegers) {
  // The log is muted while values outside the enum are passed in. The checks below are EXPECTs,
  // which carry on after a failure, so the line that turns the log back on is still reached.
  Engine::Log::SetQuiet(true);
  // Percent stats are divided by 100 and keep two decimals: 1250 gives 12.50% and 5 gives 0.05%.
  // The others are whole numbers with a comma every three digits. None and the unknown type 9 give
  // a hyphen whatever the value, here 10.
  struct Case {
    StatType type;
    float value;
    const char* text;
  } cases[] = {{StatType::CriticalRate, 1250, "12.50%"},
               {StatType::AttackPercent, 10000, "100.00%"},
               {StatType::CriticalDamage, 5, "0.05%"},
               {StatType::Attack, 1234567, "1,234,567"},
               {StatType::Hp, 0, "0"},
               {StatType::None, 10, "-"},
               {static_cast<StatType>(9), 10, "-"}};
  for (const Case& c : cases)
    EXPECT_EQ(GetGameStringMaker::GetStatValueString(c.type, c.value), c.text) << static_cast<int>(c.type);
  Engine::Log::SetQuiet(false);
}

TEST(GetGameStringMaker, NamesOutsideTheirEnumGiveAHyphen) {
  Engine::Log::SetQuiet(true);
  EXPECT_EQ(GetGameStringMaker::GetStatName(StatType::None), "-");
  EXPECT_EQ(GetGameStringMaker::GetStatNameSimple(static_cast<StatType>(9)), "-");
  EXPECT_EQ(GetGameStringMaker::GetMountStatName(static_cast<ElementalStatType>(10)), "-");
  EXPECT_EQ(GetGameStringMaker::GetRarityName(PellowBase::EquipmentRarityType::All), "-");
  EXPECT_EQ(GetGameStringMaker::GetEquipmentSlotName(PellowBase::EquipmentSlotType::None), "-");
  // The ticket name is the exception: it comes back as an empty optional instead of a hyphen, so a
  // caller has to test it before use.
  EXPECT_FALSE(GetGameStringMaker::GetTicketName(static_cast<PellowBase::TicketType>(0)).has_value());
  // Without a sheet a key shows as itself.
  EXPECT_EQ(GetGameStringMaker::GetStatNameSimple(StatType::DefensePercent), "Character/UI_Status_Defense_Parameter");
  // The key for AttackPercent says nothing of a percent, so the text alone does not tell it from
  // the flat stat.
  EXPECT_EQ(GetGameStringMaker::GetStatString(StatType::AttackPercent), "Character/UI_Status_Attack");
  Engine::Log::SetQuiet(false);
}

TEST(GetGameUIAtlasPath, AnythingButOneElementGivesTheFireSprites) {
  const auto c = Atlas::AtlasTypes::Common;
  // Fire itself runs through the same checks as the two fallback values, so the fallback is held
  // to the very sprites Fire gets. Addresses have the form atlas[sprite].
  for (auto element : {CharacterElementType::ALL, static_cast<CharacterElementType>(3), CharacterElementType::Fire}) {
    EXPECT_EQ(Atlas::GetElementSpriteName(c, element), "CommonUI[icon_elemental_fire_medium_circle]");
    EXPECT_EQ(Atlas::GetElementAttackSpriteName(c, element), "CommonUI[icon_elemental_attack_fire]");
    EXPECT_EQ(Atlas::GetElementDefenseSpriteName(c, element), "CommonUI[icon_elemental_defense_fire]");
    EXPECT_EQ(Atlas::GetElementSkillOutLineSpriteNameTypeCircle(Atlas::AtlasTypes::Ingame, element),
              "IngameUI[skill_outline_fire_circle_ingame]");
  }
  // Dark on another atlas is the counter-check: a function that answered fire for everything would
  // pass the loop above but fail here.
  EXPECT_EQ(Atlas::GetElementSkillOutLineSpriteName(Atlas::AtlasTypes::SKill, CharacterElementType::Dark),
            "SkillAtlas[skill_outline_dark_square]");
}

TEST(GetGameUIAtlasPath, StatAndMountStatSprites) {
  const auto f = Atlas::AtlasTypes::Farm;
  EXPECT_EQ(Atlas::GetStat1TypeSpriteName(f, StatType::HpPercent), "FarmUI[icon_character_health]");
  EXPECT_EQ(Atlas::GetStat2TypeSpriteName(f, StatType::CriticalDamage), "FarmUI[icon_character_critical_damage_up_2]");
  EXPECT_EQ(Atlas::GetStat1TypeSpriteName(f, StatType::None), "FarmUI[icon_character_offense]");
  // This call takes no atlas, and each result below lies in FarmUI. Attack and resistance types
  // lead to the attack and defense sprites of their element, and the unknown type 42 falls back to
  // the fire attack sprite.
  EXPECT_EQ(Atlas::GetHeroTypeSpriteName(ElementalStatType::FireAttack), "FarmUI[icon_elemental_attack_fire]");
  EXPECT_EQ(Atlas::GetHeroTypeSpriteName(ElementalStatType::DarkAttack), "FarmUI[icon_elemental_attack_dark]");
  EXPECT_EQ(Atlas::GetHeroTypeSpriteName(ElementalStatType::FireResistance), "FarmUI[icon_elemental_defense_fire]");
  EXPECT_EQ(Atlas::GetHeroTypeSpriteName(ElementalStatType::DarkResistance), "FarmUI[icon_elemental_defense_dark]");
  EXPECT_EQ(Atlas::GetHeroTypeSpriteName(static_cast<ElementalStatType>(42)), "FarmUI[icon_elemental_attack_fire]");
}

TEST(GetGameUIAtlasPath, AtlasNamesRanchIconsAndTheSymbolWithoutTables) {
  EXPECT_EQ(Atlas::GetAtlasTypeName(Atlas::AtlasTypes::Ingame), "IngameUI");
  // An unknown atlas falls back to CommonUI, so an address always starts with a real atlas name.
  EXPECT_EQ(Atlas::GetAtlasTypeName(static_cast<Atlas::AtlasTypes>(9)), "CommonUI");
  EXPECT_EQ(Atlas::GetRanchIcon(static_cast<PellowBase::BuildingType>(1)), "FarmUI[icon_dispatch_TownHall]");
  EXPECT_EQ(Atlas::GetRanchIcon(static_cast<PellowBase::BuildingType>(17)), "FarmUI[icon_dispatch_Grassland]");
  // Here there is no fallback sprite: these types give an empty string, which the caller has to
  // expect. The values with an icon do not form one unbroken range, since 4 and 13 lie between 1
  // and 17, so a range check would not do.
  for (int bank : {13, 4, 0, 18}) EXPECT_EQ(Atlas::GetRanchIcon(static_cast<PellowBase::BuildingType>(bank)), "");
  EXPECT_EQ(Atlas::GetHeroSymbolSpriteName(Atlas::AtlasTypes::Common, 1), "CommonUI[character_symbol_muscleman]");
}

}  // namespace
