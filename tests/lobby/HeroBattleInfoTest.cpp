// The hero's stat sheet (level, equipment, sets, mounts), the percentages
// applied to it, its combat power, stage difficulty and the model parts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "data/MountTable.h"
#include "gameui/common/HeroBattleInfo.h"
#include "gameui/common/StatData.h"
#include "gameui/common/VantrelUtils.h"
#include "network/state/ServerDataContainer.h"

using json = nlohmann::json;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;
using PellowBase::StatType;
using VantrelPuzzle::C_RelativeDifficulty;
using VantrelPuzzle::HeroBattleInfo;
using VantrelPuzzle::MountSkillSlot;
using VantrelPuzzle::VantrelUtils;
using VantrelPuzzle::Battle::Skill::StatData;
using VantrelPuzzle::Battle::Skill::StatOwnerStatType;
using VantrelPuzzle::Data::ElementalStatType;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

// An equipment row. The level group is fixed at 1, so the pieces share the same gain per slot
// level; a set group of 0 means the piece belongs to no set. Grade lines are left out and added
// only to the hair piece.
json Equipment(int id, int slot, int mainType, int mainValue, int setGroup, const char* model) {
  return json{{"Id", id},
              {"SlotType", slot},
              {"MainStatType", mainType},
              {"MainStatValue", mainValue},
              {"EquipmentLevelGroupId", 1},
              {"EquipmentSetGroupId", setGroup},
              {"ModelName", model}};
}

// A mount row in level group 9. Element, main type and sub type have to fit together: element 1
// with types 0 and 5 ends up as fire attack and fire resistance. Skills are left out and added
// only to mount 21.
json Mount(int id, int element, int mainType, int mainValue, int subType, int subValue) {
  return json{{"Id", id},
              {"ElementType", element},
              {"MainStatType", mainType},
              {"MainStatValue", mainValue},
              {"SubStatType", subType},
              {"SubStatValue", subValue},
              {"MountLevelGroupId", 9}};
}

// Hero 1 at level 1: attack 100, defence 50, HP 1,000, critical 500 / 5,000.
// Equipment level group 1 adds 2 attack, 1 defence, 20 HP per slot level;
// mount level group 9 adds 10 main and 1 sub per element level.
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
    // Derives the other stats from the attack value, so level 2 with attack 120 has defence 60 and
    // HP 1,200. StatGroupId 100 ties the rows to hero 1.
    auto level = [](int id, int lv, int atk) {
      return json{{"Id", id},           {"StatGroupId", 100}, {"Level", lv},         {"Attack", atk},
                  {"Defense", atk / 2}, {"Health", atk * 10}, {"CriticalRate", 500}, {"CriticalDamage", 5000}};
    };
    // Hair piece 11: 10 attack as its main stat, in set 500. From grade 2 it adds 5 defence and
    // from grade 4 it adds 100 HP.
    json hair = Equipment(11, 1, 1, 10, 500, "hair_eq");
    hair["GradeStatUnlock1"] = 2, hair["GradeStatType1"] = 3, hair["GradeStatValue1"] = 5;
    hair["GradeStatUnlock2"] = 4, hair["GradeStatType2"] = 5, hair["GradeStatValue2"] = 100;
    // An unlock grade of 0 switches a line off rather than granting it from the start. The value
    // 999 is large, so that it would stand out in the attack total if it were ever added.
    hair["GradeStatUnlock3"] = 0, hair["GradeStatType3"] = 1, hair["GradeStatValue3"] = 999;
    // Main types 1, 3, 5 and 7 land on attack, defence, HP and critical rate. The 1,000 attack of
    // the shoes is chosen to be noticed if a piece without a slot level were counted. Piece 16
    // names set 777, which has no row, for the missing-row test.
    json equipment = json::array({hair, Equipment(12, 3, 5, 200, 500, "body_eq"),
                                  Equipment(13, 4, 3, 30, 500, "pants_eq"), Equipment(14, 5, 1, 1000, 0, "shoes_eq"),
                                  Equipment(15, 6, 7, 100, 600, "gloves_eq"), Equipment(16, 2, 1, 1, 777, "acc_eq")});
    // Set 500 asks for 2, 4 or 6 pieces and set 600 for 1, 2 or 3, so the same rule can be seen
    // with different steps.
    json sets = json::array({{{"Id", 1},
                              {"EquipmentSetGroupId", 500},
                              {"SetSkillUnlockCondition1", 2},
                              {"SetSkillId1", 5001},
                              {"SetSkillUnlockCondition2", 4},
                              {"SetSkillId2", 5002},
                              {"SetSkillUnlockCondition3", 6},
                              {"SetSkillId3", 5003}},
                             {{"Id", 2},
                              {"EquipmentSetGroupId", 600},
                              {"SetSkillUnlockCondition1", 1},
                              {"SetSkillId1", 6001},
                              {"SetSkillUnlockCondition2", 2},
                              {"SetSkillId2", 6002},
                              {"SetSkillUnlockCondition3", 3},
                              {"SetSkillId3", 6003}}});
    // Mount 21 is the only one with skills: 7001 as the main one, 7002 from grade 3 and 7003 from
    // grade 5.
    json fire = Mount(21, 1, 0, 100, 5, 50);
    fire["MainSkillId"] = 7001, fire["GradeUnlock1"] = 3, fire["GradeSkillId1"] = 7002;
    fire["GradeUnlock2"] = 5, fire["GradeSkillId2"] = 7003;
    json mounts =
        json::array({fire, Mount(22, 2, 1, 10, 6, 5), Mount(23, 4, 2, 500, 7, 500), Mount(24, 1, 0, 1, 5, 0)});
    // The bonus counts in ten-thousandths, like the other percentages here: 1000 means 10 %.
    json costumes = json::array({{{"Id", 31},
                                  {"HairParts", "c_hair"},
                                  {"AccParts", "c_acc"},
                                  {"BodyParts", "c_body"},
                                  {"PantsParts", "c_pants"},
                                  {"ShoesParts", "c_shoes"},
                                  {"GlovesParts", "c_gloves"},
                                  {"BonusAtk", 1000}}});
    // The factors 2.0, 0.5 and 0.1 differ from the rest on purpose of the power test: they are the
    // 2, 0.5 and 0.1 in its worked formula.
    json config = {{"keyValues",
                    {{"DefenseFactor", 1.0},
                     {"DefenseThreshold", 100.0},
                     {"DamageTotalRevision", 1.0},
                     {"HeroTotalPowerRevision", 2.0},
                     {"MonsterTotalPowerRevision", 1.0},
                     {"StackBlockDamageRevision", 1.0},
                     {"StackBlockHealRevision", 1.0},
                     {"HeroTotalAttributeRevision", 0.5},
                     {"HpBattleRevision", 0.1}}}};
    // Fills the remaining required keys with the neutral 1.0. The contains check keeps the values
    // set above from being overwritten.
    for (auto k : VantrelPuzzle::Data::BattleConfigTable::RequiredKeys()) {
      auto name = std::string(VantrelPuzzle::Data::EnumName(k));
      if (!config["keyValues"].contains(name)) config["keyValues"][name] = 1.0;
    }
    // Both level tables hold a single row covering levels 1 to 10, and the hero has stats for
    // levels 1 and 2 only, so asking for level 50 must fail. The mount level row spells its key
    // "id" in lower case, unlike the other rows.
    MakeRoot({{"HeroTable", Rows("datas", heroes)},
              {"HeroStatTable", Rows("datas", json::array({level(1, 1, 100), level(2, 2, 120)}))},
              {"EquipmentTable", Rows("datas", equipment)},
              {"EquipmentLevelTable", Rows("datas", json::array({{{"Id", 1},
                                                                  {"EquipmentLevelGroupId", 1},
                                                                  {"LevelMin", 1},
                                                                  {"LevelMax", 10},
                                                                  {"IncAttack", 2},
                                                                  {"IncDef", 1},
                                                                  {"IncHP", 20}}}))},
              {"EquipmentSetTable", Rows("datas", sets)},
              {"EquipCostumeTable", Rows("datas", costumes)},
              {"MountTable", Rows("datas", mounts)},
              {"MountLevelGroupTable", Rows("datas", json::array({{{"id", 1},
                                                                   {"MountLevelGroupId", 9},
                                                                   {"LevelMin", 1},
                                                                   {"LevelMax", 10},
                                                                   {"IncreaseMainStatValue", 10},
                                                                   {"IncreaseSubStatValue", 1}}}))},
              {"BattleConfigTable", config.dump()}});
    mirror = ServerDataContainer::Instance();
  }

  // Slots Hair 3, Body 1, Pants 2, Gloves 1 (no Shoes slot); pieces 11, 12
  // and 15 owned at the given grades, 13 not owned. Fire slot level 2, Ice 1
  // (no Wind slot); mount 21 at the given grade, 22 at 1, 24 not owned.
  void Own(int hairGrade = 3, int bodyGrade = 7, int fireGrade = 6) {
    // Replaces the dictionary with an empty one, so a second Own in the same test starts afresh
    // instead of adding to the first.
    mirror->EquipSlotDictionary.emplace();
    auto slot = [&](EquipmentSlotType type, int lv) { (*mirror->EquipSlotDictionary)[type].Level = lv; };
    slot(EquipmentSlotType::Hair, 3);
    slot(EquipmentSlotType::Body, 1);
    slot(EquipmentSlotType::Pants, 2);
    slot(EquipmentSlotType::Gloves, 1);
    // The acc slot and piece 16 are not part of Dressed; they serve the test with missing rows.
    slot(EquipmentSlotType::Acc, 1);
    mirror->EquipmentDictionary.emplace();
    auto piece = [&](int id, int grade) {
      auto& e = (*mirror->EquipmentDictionary)[id];
      e.TableId = id;
      e.Grade = grade;
    };
    // The default hair grade of 3 lies between the unlock grades 2 and 4, so exactly one of its
    // grade lines is active.
    piece(11, hairGrade);
    piece(12, bodyGrade);
    piece(15, 2);
    piece(16, 1);
    mirror->MountSlotDictionary.emplace();
    (*mirror->MountSlotDictionary)[PellowBase::CharacterElementType::Fire].Level = 2;
    (*mirror->MountSlotDictionary)[PellowBase::CharacterElementType::Ice].Level = 1;
    mirror->MountDataDictionary.emplace();
    auto mount = [&](int id, int grade) {
      auto& m = (*mirror->MountDataDictionary)[id];
      m.TableId = id;
      m.Grade = grade;
    };
    // The default grade of 6 is above both of the mount's unlock grades, 3 and 5.
    mount(21, fireGrade);
    mount(22, 1);
  }

  static PellowBase::HeroData Hero(int id) {
    PellowBase::HeroData hero;
    hero.HeroTableId = id;
    return hero;
  }
  // Everything of the fixture worn.
  static PellowBase::HeroData Dressed() {
    // Mixes the cases on purpose: pants 13 and mount 24 are worn but not owned, shoes 14 and mount
    // 23 have no slot level, and the fifth mount slot holds 0 for empty.
    PellowBase::HeroData hero = Hero(1);
    for (auto [slot, id] : {std::pair{EquipmentSlotType::Hair, 11},
                            {EquipmentSlotType::Body, 12},
                            {EquipmentSlotType::Pants, 13},
                            {EquipmentSlotType::Shoes, 14},
                            {EquipmentSlotType::Gloves, 15}})
      hero.EquipmentMap[slot] = id;
    hero.MountMap = {{MountSlotType::Slot1, 21},
                     {MountSlotType::Slot2, 22},
                     {MountSlotType::Slot3, 23},
                     {MountSlotType::Slot4, 24},
                     {MountSlotType::Slot5, 0}};
    return hero;
  }

  // Borrowed from the container's Instance, not owned. SetUp leaves it unfilled; a test that needs
  // slots or pieces calls Own itself.
  ServerDataContainer* mirror = nullptr;
};

TEST_F(HeroBattleInfoTest, ANakedHeroHasItsLevelStatsAndDefaultParts) {
  Own();
  // The level is an argument and does not come from the hero data, so the same hero can be asked
  // for at level 2 here and at level 1 below.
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
  // The parts come in a fixed order: hair, acc, body, pants, shoes, gloves. A part the hero lacks
  // stays in the list as an empty string, so the positions do not shift.
  EXPECT_EQ(VantrelUtils::GetHeroModelInfo(Hero(1)),
            (std::vector<std::string>{"hair_01", "", "body_01", "pants_01", "shoes_01", "gloves_01"}));
}

TEST_F(HeroBattleInfoTest, EquipmentAddsSlotLevelMainStatsGradeStatsAndSetSkills) {
  Own();
  auto info = VantrelUtils::GetHeroTotalStat(Dressed(), 1);
  ASSERT_NE(info, nullptr);
  const HeroBattleInfo& hero = *info;
  // Hair: 10 + 2 × level 3, grade 3 unlocks the defence line only (the third
  // line has no unlock grade). Shoes: no slot, nothing. Pants: not owned, main
  // stat only and outside the set count.
  EXPECT_EQ(hero[StatType::Attack], 100 + 16);
  // The base 50, 5 from the hair's grade line, 30 from the pants and 2 × 1 for their slot level.
  // The level gain goes only to a piece's own main stat: the hair at level 3 adds 6 attack but no
  // extra defence or HP.
  EXPECT_EQ(hero[StatType::Defense], 50 + 5 + 30 + 2);
  EXPECT_EQ(hero[StatType::Hp], 1000 + 200 + 20);
  // The gloves bring their flat 100; the level group has no gain for critical rate.
  EXPECT_EQ(hero[StatType::CriticalRate], 500 + 100);
  // Set 500 counts the hair and the body. Unowned pants would make three pieces, still short of
  // the next step at four, so the skill level is what confirms them as left out of the set.
  ASSERT_EQ(hero.setSkills.size(), 2u);
  EXPECT_EQ(hero.setSkills[0].setGroupId, 500);
  EXPECT_EQ(hero.setSkills[0].skillId, 5001) << "two pieces of conditions 2/4/6 grant the first skill";
  EXPECT_EQ(hero.setSkills[0].skillLevel, 3) << "the lowest grade of grades 3 and 7";
  EXPECT_EQ(hero.setSkills[1].skillId, 6001) << "condition 1: one piece grants the first skill";
  EXPECT_EQ(hero.setSkills[1].skillLevel, 2);

  // Raises the hair to grade 6, so the lower of the two set grades is now above the limit for a
  // skill level.
  Own(6, 7);
  auto capped = VantrelUtils::GetHeroTotalStat(Dressed(), 1);
  ASSERT_EQ(capped->setSkills.size(), 2u);
  EXPECT_EQ(capped->setSkills[0].skillLevel, 5) << "grades 6 and 7: the level stops at 5";
  EXPECT_EQ((*capped)[StatType::Hp], 1000 + 200 + 20 + 100) << "grade 6 reaches the hair's second line";
}

TEST_F(HeroBattleInfoTest, MountsAddElementLevelStatsAndAtMostOneSkillEach) {
  Own();
  auto info = VantrelUtils::GetHeroTotalStat(Dressed(), 1);
  ASSERT_NE(info, nullptr);
  // Fire level 2: mount 21 gives 100 + 20 and 50 + 2, mount 24 (not owned)
  // 1 + 20 and 0 + 2; ice level 1: 10 + 10 and 5 + 1; no wind slot: mount 23 adds nothing.
  EXPECT_EQ((*info)[ElementalStatType::FireAttack], 141);
  // 50 + 2 from mount 21 and 0 + 2 from mount 24. An unowned mount still lends its stats, just not
  // its skill.
  EXPECT_EQ((*info)[ElementalStatType::FireResistance], 54);
  EXPECT_EQ((*info)[ElementalStatType::IceAttack], 20);
  EXPECT_EQ((*info)[ElementalStatType::IceResistance], 6);
  EXPECT_EQ((*info)[ElementalStatType::WindAttack], 0);
  // Mount 22 is owned but has no skill ids, so it leaves no entry in the list.
  EXPECT_EQ(info->mountSkills, (std::vector<int32_t>{7003})) << "grade 6 is above both unlocks: only the second";

  // The view for the mount screen must give the same sums as the full sheet, this time as floats
  // and without a hero level.
  auto shown = VantrelUtils::GetMountElementalStat(Dressed());
  // Ten entries, one per elemental stat; those that no worn mount touches, such as dark
  // resistance, are present with 0.
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_FLOAT_EQ(shown[ElementalStatType::FireAttack], 141.0f);
  EXPECT_FLOAT_EQ(shown[ElementalStatType::IceResistance], 6.0f);
  EXPECT_FLOAT_EQ(shown[ElementalStatType::DarkResistance], 0.0f);
}

// A later grade skill replaces an earlier one, and the main skill is used when neither grade line
// counts. A grade line counts only if its unlock grade is above 0, has been reached, and names a
// skill.
TEST_F(HeroBattleInfoTest, TheActiveMountSkillIsTheHighestUnlockedOne) {
  VantrelPuzzle::Data::MountTableData row;
  // The main skill keeps id 1 through the whole table, so an expected 1 always means the main
  // skill. The four grade fields are overwritten for each case.
  row.MainSkillId = 1;
  row.GradeUnlock1 = 3;
  row.GradeSkillId1 = 2;
  row.GradeUnlock2 = 5;
  row.GradeSkillId2 = 3;
  struct Case {
    const char* name;
    int unlock1, skill1, unlock2, skill2, grade;
    bool owned;
    int expectedSkill;  // 0: none
    MountSkillSlot slot;
  };
  const Case cases[] = {
      {"above both unlocks", 3, 2, 5, 3, 6, true, 3, MountSkillSlot::Grade2},
      {"between the unlocks", 3, 2, 5, 3, 4, true, 2, MountSkillSlot::Grade1},
      {"below both", 3, 2, 5, 3, 1, true, 1, MountSkillSlot::Main},
      {"zero unlocks give the main skill", 0, 2, 0, 3, 5, true, 1, MountSkillSlot::Main},
      {"a grade skill without an id does not count", 3, 2, 5, 0, 6, true, 2, MountSkillSlot::Grade1},
      {"not owned", 3, 2, 5, 3, 6, false, 0, MountSkillSlot::Main},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row.GradeUnlock1 = c.unlock1, row.GradeSkillId1 = c.skill1, row.GradeUnlock2 = c.unlock2,
    row.GradeSkillId2 = c.skill2;
    auto skill = VantrelUtils::ActiveMountSkill(row, c.grade, c.owned);
    // An expected 0 stands for no skill at all, so the result must be empty rather than hold an id
    // of 0.
    if (c.expectedSkill == 0) {
      EXPECT_FALSE(skill.has_value());
      continue;
    }
    ASSERT_TRUE(skill.has_value());
    EXPECT_EQ(skill->skillId, c.expectedSkill);
    EXPECT_EQ(skill->slot, c.slot);
  }
  // The grade skill ids left over from the last case are still 2 and 3, but with unlock grades of
  // 0 they do not count, even at grade 9.
  row.MainSkillId = 0, row.GradeUnlock1 = row.GradeUnlock2 = 0;
  EXPECT_FALSE(VantrelUtils::ActiveMountSkill(row, 9, true).has_value()) << "no skill at all";
}

// Bad references inside a hero are logged and skipped, and the rest of the sheet is still built.
// An unknown hero or level has nothing to build on and gives a null sheet instead.
TEST_F(HeroBattleInfoTest, AMissingRowIsOneErrorLineAndAddsNothing) {
  Own();
  PellowBase::HeroData hero = Hero(1);
  // Piece 99 has no row at all. Piece 16 has one, but its set group 777 does not.
  hero.EquipmentMap = {{EquipmentSlotType::Hair, 99}, {EquipmentSlotType::Acc, 16}};
  hero.MountMap = {{MountSlotType::Slot1, 98}};
  auto info = VantrelUtils::GetHeroTotalStat(hero, 1);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(LoggedError("equipment 99 is not in EquipmentTable"));
  EXPECT_TRUE(LoggedError("mount 98 is not in MountTable"));
  EXPECT_TRUE(LoggedError("equipment set group 777 is not in EquipmentSetTable"));
  // Base 100, the piece's main 1, and 2 × 1 for slot level 1.
  EXPECT_EQ((*info)[StatType::Attack], 100 + 1 + 2) << "the acc piece counts, its set grants nothing";
  EXPECT_TRUE(info->setSkills.empty());
  EXPECT_TRUE(info->mountSkills.empty());

  // Cleared so that the checks below see only lines from the calls that follow.
  errors.clear();
  EXPECT_EQ(VantrelUtils::GetHeroTotalStat(Hero(99), 1), nullptr);
  EXPECT_TRUE(LoggedError("hero 99 is not in the hero table"));
  EXPECT_EQ(VantrelUtils::GetHeroTotalStat(Hero(1), 50), nullptr);
  EXPECT_TRUE(LoggedError("hero 1 has no stats at level 50"));
  // Callers that want a list or a number get an empty list and a power of 0, not a failure.
  EXPECT_TRUE(VantrelUtils::GetHeroModelInfo(Hero(99)).empty());
  EXPECT_FLOAT_EQ(VantrelUtils::GetTotalHeroPower(Hero(99), 1), 0.0f);
}

// Percentages count in ten-thousandths: 1500 is 15 %, so 1000 × 1.15 = 1150. The stat's own
// percentage and the bonus are added together first and applied once.
TEST_F(HeroBattleInfoTest, PercentagesScaleTheirStatInFloatRoundingHalvesToEven) {
  struct Case {
    const char* name;
    int32_t value, ownPercent, bonus;
    int32_t expected;
  };
  // A value of 1 with 15000 gives 1 × 2.5 = 2.5, which goes to 2, and with 25000 gives 3.5, which
  // goes to 4. At the top, 2,000,000,000 × 3 = 6,000,000,000 does not fit 32 bits and stops at
  // 2147483647.
  const Case cases[] = {
      {"1,000 at 15 %", 1000, 1500, 0, 1150},
      {"1,001 at 5 %: 1,051.05", 1001, 500, 0, 1051},
      {"2.5 rounds down to even", 1, 15000, 0, 2},
      {"3.5 rounds up to even", 1, 25000, 0, 4},
      {"bonus only", 1000, 0, 500, 1050},
      {"own percentage plus bonus", 1000, 1000, 500, 1150},
      {"a sum of 0 leaves the stat", 1000, 500, -500, 1000},
      {"a negative sum leaves the stat", 1000, 0, -300, 1000},
      {"a huge percentage saturates", 2000000000, 20000, 0, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh sheet for each case, since applying percentages changes the stats in place.
    HeroBattleInfo hero;
    hero.SetStat(StatType::Attack, c.value);
    hero.SetStat(StatType::Defense, c.value);
    hero.SetStat(StatType::Hp, c.value);
    hero.SetStat(StatType::AttackPercent, c.ownPercent);
    hero.SetStat(StatType::DefensePercent, c.ownPercent);
    hero.SetStat(StatType::HpPercent, c.ownPercent);
    // The same bonus goes to all three stats, so one expected value serves them all; the split
    // sheet below shows which argument belongs to which stat.
    hero.CalcBaseStatPercent(c.bonus, c.bonus, c.bonus);
    EXPECT_EQ(hero[StatType::Attack], c.expected);
    EXPECT_EQ(hero[StatType::Defense], c.expected);
    EXPECT_EQ(hero[StatType::Hp], c.expected);
    EXPECT_EQ(hero[StatType::AttackPercent], c.ownPercent) << "the percent entries stay as they were";
  }

  HeroBattleInfo split;
  split.SetStat(StatType::Attack, 100);
  split.SetStat(StatType::Defense, 100);
  split.SetStat(StatType::Hp, 100);
  split.SetStat(StatType::CriticalRate, 100);
  // The arguments are attack, defence and HP in that order: 10 %, 20 % and nothing.
  split.CalcBaseStatPercent(1000, 2000, 0);
  EXPECT_EQ(split[StatType::Attack], 110);
  EXPECT_EQ(split[StatType::Defense], 120);
  EXPECT_EQ(split[StatType::Hp], 100);
  EXPECT_EQ(split[StatType::CriticalRate], 100) << "only attack, defence and HP take percentages";
  // Starts from the 110 already stored: 110 × 1.1 = 121. The call is not idempotent, so a sheet
  // must go through it just once.
  split.CalcBaseStatPercent(1000, 0, 0);
  EXPECT_EQ(split[StatType::Attack], 121) << "a second call applies the bonus again";
}

// Without arguments the bonus comes from the owned costumes. The costume is not worn by any hero
// here; owning it is enough. 1000 × 1.1 = 1100 for attack, and HP stays because the costume gives
// no bonus to it.
TEST_F(HeroBattleInfoTest, OwnedCostumesLendTheirBonusWithoutAPercentEntry) {
  mirror->UpdateCostumeList(std::vector<int32_t>{31});
  HeroBattleInfo hero;
  hero.SetStat(StatType::Attack, 1000);
  hero.SetStat(StatType::Hp, 1000);
  hero.CalcBaseStatPercent();
  EXPECT_EQ(hero[StatType::Attack], 1100);
  EXPECT_EQ(hero[StatType::Hp], 1000);
  EXPECT_EQ(hero[StatType::AttackPercent], 0);
}

TEST_F(HeroBattleInfoTest, PowerFollowsTheFormulaWithCriticalRateCappedAtOne) {
  // One set of stats in which only the critical rate varies, so that differences in power come
  // from that rate alone.
  auto stats = [](float cr) {
    std::map<StatOwnerStatType, StatData> s;
    s.emplace(StatOwnerStatType::Attack, StatData(1000));
    s.emplace(StatOwnerStatType::Defense, StatData(100));
    s.emplace(StatOwnerStatType::Hp, StatData(10000));
    s.emplace(StatOwnerStatType::CriticalRate, StatData(cr));
    s.emplace(StatOwnerStatType::CriticalDamage, StatData(5000));
    s.emplace(StatOwnerStatType::FireAttack, StatData(2000));
    s.emplace(StatOwnerStatType::FireResistance, StatData(1000));
    return s;
  };
  // 2 × 1000 × (1 − 0.2 + 0.2 × 1.5) × (1 + 0.5 × 0.2) + 0.1 × 10000 × (1 + 100 / 200 + 0.5 × 0.1)
  EXPECT_NEAR(VantrelUtils::UserStatToPower(stats(2000)), 2420.0f + 1550.0f, 0.01f);
  // A rate of 15000 would be 150 %. Capped at 1, the critical part becomes 0 + 1 × 1.5, and the
  // first term 2000 × 1.5 × 1.1 = 3300.
  EXPECT_NEAR(VantrelUtils::UserStatToPower(stats(15000)), 3300.0f + 1550.0f, 0.01f);
  EXPECT_FLOAT_EQ(VantrelUtils::UserStatToPower(stats(15000)), VantrelUtils::UserStatToPower(stats(10000)));

  // The same numbers entered through a hero sheet, which must be turned into the same power as the
  // plain stat map.
  HeroBattleInfo sheet;
  sheet.SetStat(StatType::Attack, 1000);
  sheet.SetStat(StatType::Defense, 100);
  sheet.SetStat(StatType::Hp, 10000);
  sheet.SetStat(StatType::CriticalRate, 2000);
  sheet.SetStat(StatType::CriticalDamage, 5000);
  sheet.SetStat(ElementalStatType::FireAttack, 2000);
  sheet.SetStat(ElementalStatType::FireResistance, 1000);
  EXPECT_FLOAT_EQ(VantrelUtils::GetTotalHeroPower(sheet), VantrelUtils::UserStatToPower(stats(2000)));

  Own();
  // Does by hand what the overload taking a hero and a level does: build the sheet, apply the
  // percentages, then compute the power.
  auto dressed = VantrelUtils::GetHeroTotalStat(Dressed(), 1);
  dressed->CalcBaseStatPercent();
  EXPECT_FLOAT_EQ(VantrelUtils::GetTotalHeroPower(Dressed(), 1), VantrelUtils::GetTotalHeroPower(*dressed));
}

// The limits are 70 % and 130 % of the recommended power, rounded to whole numbers. Below the
// lower one is hard, the upper one itself is already easy, and what lies between is normal.
TEST_F(HeroBattleInfoTest, DifficultyIsRelativeToThirtyPercentEitherSide) {
  struct Case {
    int32_t deck, recommend;
    C_RelativeDifficulty expected;
    const char* colour;
  };
  // For 1,000 the limits are 700 and 1,300, each tested on both sides. With 0 against 0 both
  // limits are 0; the deck is not below the lower and does reach the upper, so it counts as easy.
  const Case cases[] = {{699, 1000, C_RelativeDifficulty::Hard, "E54B28"},
                        {700, 1000, C_RelativeDifficulty::Normal, "F8D694"},
                        {1299, 1000, C_RelativeDifficulty::Normal, "F8D694"},
                        {1300, 1000, C_RelativeDifficulty::Easy, "90B640"},
                        // 5 × 0.7 = 3.5 rounds to 4; 5 × 1.3 = 6.5 rounds to 6.
                        {3, 5, C_RelativeDifficulty::Hard, "E54B28"},
                        {4, 5, C_RelativeDifficulty::Normal, "F8D694"},
                        {6, 5, C_RelativeDifficulty::Easy, "90B640"},
                        {0, 0, C_RelativeDifficulty::Easy, "90B640"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.deck) + " against " + std::to_string(c.recommend));
    EXPECT_EQ(VantrelUtils::GetRelativeDifficulty(c.deck, c.recommend), c.expected);
    EXPECT_EQ(VantrelUtils::GetRelativeDifficultyColor(c.deck, c.recommend), c.colour);
  }
}

TEST_F(HeroBattleInfoTest, MountOptionSumsOnlyForHeroStatTypes) {
  // The base plus the gain times the level: 10 + 2 × 3 = 16.
  EXPECT_FLOAT_EQ(VantrelUtils::GetMountMainOptionStatSum(StatType::Attack, 10, 2, 3), 16.0f);
  EXPECT_FLOAT_EQ(VantrelUtils::GetMountMainOptionStatSum(StatType::CriticalDamage, 0, 1.5f, 2), 3.0f);
  EXPECT_FLOAT_EQ(VantrelUtils::GetMountMainOptionStatSum(StatType::None, 10, 2, 3), 0.0f);
  // 9 is cast in as a type outside the hero stats; like None it gives 0 instead of the plain sum.
  EXPECT_FLOAT_EQ(VantrelUtils::GetMountMainOptionStatSum(static_cast<StatType>(9), 10, 2, 3), 0.0f);
}

TEST_F(HeroBattleInfoTest, CostumePartsBeatEquipmentWhichBeatsDefaults) {
  PellowBase::HeroData hero = Hero(1);
  // An id of 0 means nothing is worn there, so the pants fall back to the hero's own part. Own was
  // not called: the look depends on what is worn, not on what is owned.
  hero.EquipmentMap = {{EquipmentSlotType::Hair, 11}, {EquipmentSlotType::Body, 12}, {EquipmentSlotType::Pants, 0}};
  EXPECT_EQ(VantrelUtils::GetHeroModelInfo(hero),
            (std::vector<std::string>{"hair_eq", "", "body_eq", "pants_01", "shoes_01", "gloves_01"}));
  hero.CostumeTableId = 31;
  // The costume replaces a part only where its flag is set. Body and shoes are on; the hair flag
  // is 0, so the worn hair piece stays; the gloves have no flag and keep the default.
  hero.CostumeEquipMap = {{EquipmentSlotType::Body, 1}, {EquipmentSlotType::Hair, 0}, {EquipmentSlotType::Shoes, 1}};
  EXPECT_EQ(VantrelUtils::GetHeroModelInfo(hero),
            (std::vector<std::string>{"hair_eq", "", "c_body", "pants_01", "c_shoes", "gloves_01"}));
  // The flags stay in place on purpose: without a costume id they must have no effect.
  hero.CostumeTableId = 0;
  EXPECT_EQ(VantrelUtils::GetHeroModelInfo(hero)[2], "body_eq") << "no costume worn: the flags are ignored";

  // Takes a costume id instead of a hero and returns all six of its parts, in the same order as
  // the hero's list. There are no flags and no defaults to mix in.
  EXPECT_EQ(VantrelUtils::GetFakeHeroModelInfo(31),
            (std::vector<std::string>{"c_hair", "c_acc", "c_body", "c_pants", "c_shoes", "c_gloves"}));
  EXPECT_TRUE(VantrelUtils::GetFakeHeroModelInfo(0).empty());
  // Id 32 has no row: the list is empty and the miss is logged.
  EXPECT_TRUE(VantrelUtils::GetFakeHeroModelInfo(32).empty());
  EXPECT_TRUE(LoggedError("costume 32 is not in EquipCostumeTable"));
}

}  // namespace
