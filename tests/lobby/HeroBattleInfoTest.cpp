// The hero's battle stats at a level, the costume percentages folded into
// them, and the hero's model parts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "lobby/common/HeroBattleInfo.h"
#include "lobby/common/VantrelUtils.h"

using json = nlohmann::json;
using PellowBase::StatType;
using VantrelPuzzle::HeroBattleInfo;
using VantrelPuzzle::VantrelUtils;
using VantrelPuzzle::Data::ElementalStatType;

namespace {

class HeroBattleInfoTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    json heroes = json::array({{{"Id", 1},
                                {"StatGroupId", 100},
                                {"HairParts", "hair_01"},
                                {"AccParts", ""},
                                {"BodyParts", "body_01"},
                                {"PantsParts", "pants_01"},
                                {"ShoesParts", "shoes_01"},
                                {"GlovesParts", "gloves_01"}}});
    auto level = [](int id, int lv, int atk) {
      return json{{"Id", id},           {"StatGroupId", 100}, {"Level", lv},         {"Attack", atk},
                  {"Defense", atk / 2}, {"Health", atk * 10}, {"CriticalRate", 500}, {"CriticalDamage", 5000}};
    };
    MakeRoot({{"HeroTable", Rows("datas", heroes)},
              {"HeroStatTable", Rows("datas", json::array({level(1, 1, 100), level(2, 2, 120)}))}});
  }
  static PellowBase::HeroData Hero(int id) {
    PellowBase::HeroData hero;
    hero.HeroTableId = id;
    return hero;
  }
};

TEST_F(HeroBattleInfoTest, TheStatsAreTheHerosStatGroupAtThatLevel) {
  auto info = VantrelUtils::GetHeroTotalStat(Hero(1), 2);
  ASSERT_NE(info, nullptr);
  const HeroBattleInfo& hero = *info;
  EXPECT_EQ(hero[StatType::Attack], 120);
  EXPECT_EQ(hero[StatType::Defense], 60);
  EXPECT_EQ(hero[StatType::Hp], 1200);
  EXPECT_EQ(hero[StatType::CriticalRate], 500);
  EXPECT_EQ(hero[StatType::CriticalDamage], 5000);
  EXPECT_EQ(hero[StatType::AttackPercent], 0) << "a stat never set reads 0";
  EXPECT_EQ(hero[ElementalStatType::FireAttack], 0);
  EXPECT_TRUE(hero.setSkills.empty());
  EXPECT_TRUE(hero.mountSkills.empty());
  EXPECT_EQ((*VantrelUtils::GetHeroTotalStat(Hero(1), 1))[StatType::Attack], 100);
}

TEST_F(HeroBattleInfoTest, AnUnknownHeroOrLevelGivesNoStatsAndAnError) {
  EXPECT_EQ(VantrelUtils::GetHeroTotalStat(Hero(99), 1), nullptr);
  EXPECT_TRUE(LoggedError("hero 99 is not in the hero table"));
  EXPECT_EQ(VantrelUtils::GetHeroTotalStat(Hero(1), 50), nullptr);
  EXPECT_TRUE(LoggedError("hero 1 has no stats at level 50"));
  EXPECT_TRUE(VantrelUtils::GetHeroModelInfo(Hero(99)).empty());
}

TEST_F(HeroBattleInfoTest, CostumePercentagesScaleTheirStatRoundingHalvesToEven) {
  struct Case {
    const char* name;
    int32_t value, ownPercent, bonus;
    int32_t expected;
  };
  const Case cases[] = {
      {"bonus only", 1000, 0, 500, 1050},
      {"own percentage plus bonus", 1000, 1000, 500, 1150},
      {"4.5 rounds down to even", 3, 0, 5000, 4},
      {"7.5 rounds up to even", 5, 5000, 0, 8},
      {"2.5 rounds down to even", 1, 10000, 5000, 2},
      {"a sum of 0 leaves the stat", 1000, 500, -500, 1000},
      {"a negative sum leaves the stat", 1000, 0, -300, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroBattleInfo hero;
    hero.SetStat(StatType::Attack, c.value);
    hero.SetStat(StatType::Defense, c.value);
    hero.SetStat(StatType::Hp, c.value);
    hero.SetStat(StatType::AttackPercent, c.ownPercent);
    hero.SetStat(StatType::DefensePercent, c.ownPercent);
    hero.SetStat(StatType::HpPercent, c.ownPercent);
    hero.CalcBaseStatPercent(c.bonus, c.bonus, c.bonus);
    EXPECT_EQ(hero[StatType::Attack], c.expected);
    EXPECT_EQ(hero[StatType::Defense], c.expected);
    EXPECT_EQ(hero[StatType::Hp], c.expected);
    EXPECT_EQ(hero[StatType::AttackPercent], c.ownPercent + c.bonus) << "the bonus joins the percentage";
  }

  HeroBattleInfo split;
  split.SetStat(StatType::Attack, 100);
  split.SetStat(StatType::Defense, 100);
  split.SetStat(StatType::Hp, 100);
  split.SetStat(StatType::CriticalRate, 100);
  split.CalcBaseStatPercent(1000, 2000, 0);
  EXPECT_EQ(split[StatType::Attack], 110);
  EXPECT_EQ(split[StatType::Defense], 120);
  EXPECT_EQ(split[StatType::Hp], 100);
  EXPECT_EQ(split[StatType::CriticalRate], 100) << "only attack, defence and HP take percentages";
}

TEST_F(HeroBattleInfoTest, TheModelShowsTheHerosDefaultPartOfEachSlot) {
  EXPECT_EQ(VantrelUtils::GetHeroModelInfo(Hero(1)),
            (std::vector<std::string>{"hair_01", "", "body_01", "pants_01", "shoes_01", "gloves_01"}));
}

}  // namespace
