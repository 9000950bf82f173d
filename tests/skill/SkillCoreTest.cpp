// Templates, level texts, the run path, triggers, conditions and targets.
#include <gtest/gtest.h>

#include <limits>

#include "SkillFixture.h"
#include "battle/EnemyTeam.h"
#include "data/localization/Localization.h"
#include "engine/Time.h"
#include "skill/EnemySkillLogicBase.h"
#include "skill/SkillConditions.h"
#include "skill/SkillFields.h"
#include "skill/SkillLogicBaseTarget.h"
#include "skill/SkillTargets.h"
#include "skill/SkillText.h"
#include "skill/SkillTriggers.h"
#include "skill/logic/StatBuffSkills.h"

using namespace SkillTesting;
using VantrelPuzzle::Battle::Skill::SkillTemplates;
using VantrelPuzzle::Puzzle::MatchGrade;
using VantrelPuzzle::Puzzle::PuzzleBlockType;

namespace {

// Level texts must give the same number whatever the machine's locale, so a point is the decimal
// mark and a comma is a separator that drops out.
TEST(SkillParameterText, NumbersReadTheSameEverywhere) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // Because commas drop out, "2,5" reads as 25 and not as 2.5, while a comma at the end is
  // refused. Spaces around the number and a leading plus are accepted. Words for infinity and NaN
  // are refused, and so is 1e999, which no float can hold.
  const Case floats[] = {{"2.5", true, 2.5f},    {" -0.25 ", true, -0.25f}, {"1,000.5", true, 1000.5f},
                         {"1e3", true, 1000.0f}, {"+7", true, 7.0f},        {"2,5", true, 25.0f},
                         {"1,", false, 0},       {"abc", false, 0},         {"inf", false, 0},
                         {"nan", false, 0},      {"1e999", false, 0},       {".5", true, 0.5f}};
  for (const Case& c : floats) {
    SCOPED_TRACE(c.text);
    if (c.ok)
      EXPECT_FLOAT_EQ(ParseSkillFloat(c.text), c.value);
    else
      EXPECT_THROW(ParseSkillFloat(c.text), SkillFieldError);
  }
  EXPECT_EQ(ParseSkillInteger(" 1500 ", INT32_MIN, INT32_MAX), 1500);
  EXPECT_EQ(ParseSkillInteger("-2147483648", INT32_MIN, INT32_MAX), INT32_MIN);
  // One past INT32_MAX is refused and not wrapped to a negative number. The bounds are arguments,
  // so the same parser serves other integer widths.
  EXPECT_THROW(ParseSkillInteger("2147483648", INT32_MIN, INT32_MAX), SkillFieldError);
  EXPECT_THROW(ParseSkillInteger("12a", INT32_MIN, INT32_MAX), SkillFieldError);
  EXPECT_THROW(ParseSkillInteger("1.5", INT32_MIN, INT32_MAX), SkillFieldError);
  // The lowest 64-bit value has no positive counterpart in its type, so reading the digits as a
  // signed number and negating afterwards would overflow.
  EXPECT_EQ(ParseSkillInteger("-9223372036854775808", INT64_MIN, INT64_MAX), INT64_MIN);
}

// With no sheet loaded a key shows as itself: each name goes through its key,
// and a value without one is empty.
TEST(SkillText, NamesGoThroughTheirKeysAndValuesWithoutOneAreEmpty) {
  VantrelPuzzle::Localization::ResetForTests();
  using VantrelPuzzle::Battle::Skill::SkillText;
  using VantrelPuzzle::Puzzle::PuzzleSpecialBlockType;
  struct Case {
    std::string name;
    const char* expected;
  };
  // The names are looked up while this table is built, so the reset has to come before it.
  // StackBlock has no name of its own and shares the key of None, while a stat, enhancement,
  // obstacle or grade without a key gives an empty text.
  const Case cases[] = {
      {SkillText::GetStatName(StatOwnerStatType::Hp), "SkillDesc/Stat_HP"},
      {SkillText::GetStatName(StatOwnerStatType::FireAttack), ""},
      {SkillText::GetElementName(CharacterElementType::ALL), "SkillDesc/Element_All"},
      {SkillText::GetSpecialBlockName(PuzzleSpecialBlockType::TimeBomb), "SkillDesc/Obstacle_TimeBomb"},
      {SkillText::GetSpecialBlockName(PuzzleSpecialBlockType::StackBlock), "SkillDesc/Bomb_None"},
      {SkillText::GetSpecialBlockName(PuzzleSpecialBlockType::None), "SkillDesc/Bomb_None"},
      {SkillText::GetEnhanceName(VantrelPuzzle::Puzzle::BlockEnhanceType::None), ""},
      {SkillText::GetCompareName(CompareType::초과), "SkillDesc/Compare_Great"},
      {SkillText::GetObstacleName(VantrelPuzzle::Puzzle::ObstacleBlockType::None), ""},
      {SkillText::GetMatchGradeName(MatchGrade::Match3And3), "SkillDesc/MatchGrade_3_3"},
      {SkillText::GetMatchGradeName(MatchGrade::None), ""},
      {SkillText::GetMatchGradeSimpleName(MatchSimpleGrade::Match4), "SkillDesc/MatchGradeSimple_4"},
      {SkillText::GetValueName(StatReferenceValueType::최종), "SkillDesc/Value_Total"},
      {SkillText::GetReferenceName(StatValueReferenceTarget::주인), "SkillDesc/Reference_Owner"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
}

// Adds nothing to SkillTest; the separate class gives these tests their own suite name, as gtest
// groups tests by fixture.
class SkillTemplateTest : public SkillTest {};

// Text 0 feeds changeRate and text 1 feeds duration, replacing the values from the template.
TEST_F(SkillTemplateTest, LevelTextsFillTheFieldsOfTheirNumber) {
  auto* logic = Make<ActiveStatChange>(
      R"({"components": [{"class": "ActiveStatChange", "fields": {"changeRate": 200, "duration": 4.5}}]})");
  // An empty text means that the level has no value for this number, so the template's 200 stays.
  logic->SetSkillParameter(0, "");
  EXPECT_EQ(logic->changeRate, 200);
  logic->SetSkillParameter(0, "1500");
  logic->SetSkillParameter(1, "2.5");
  logic->SetSkillParameter(2, "99");  // no field takes it
  EXPECT_EQ(logic->changeRate, 1500);
  EXPECT_FLOAT_EQ(logic->duration, 2.5f);
  // A text that cannot be read throws before the field is written, so the 1500 is still there
  // afterwards.
  EXPECT_THROW(logic->SetSkillParameter(0, "many"), SkillFieldError);
  EXPECT_EQ(logic->changeRate, 1500);
}

// Which fields take which level text is the field table's attribute; a
// number no level row feeds still reaches its field when given.
TEST_F(SkillTemplateTest, ParameterAttributesMarkTheFieldsOfEachText) {
  struct Case {
    const char* logic;
    const char* field;
    int number;  // -1: no attribute
  };
  // The numbers need not follow the order of the fields or start at 0, and a field may have none,
  // as blockType and maxHeightAdj show.
  const Case cases[] = {{"CreateTimeBomb", "폭탄_턴", 3},    {"CreateTimeBomb", "데미지_비율", 2},
                        {"CreateTimeBomb", "blockType", -1}, {"BlockEnhance", "blockCount", 2},
                        {"BlockEnhance", "enhanceRate", 0},  {"GuidedMissile", "maxHeightAdj", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.logic) + "." + c.field);
    const SkillClass* skillClass = SkillClassRegistry::Find(c.logic);
    // These are asserts because the pointer is used right after; a null would crash the run
    // instead of failing the case.
    ASSERT_NE(skillClass, nullptr);
    const SkillField* field = skillClass->FindField(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->parameter.has_value(), c.number >= 0);
    if (c.number >= 0) {
      EXPECT_EQ(field->parameter->parameterNumber, c.number);
    }
  }
  auto* bombs = Make(R"({"components": [{"class": "CreateTimeBomb"}]})");
  bombs->SetSkillParameter(3, "9");
  EXPECT_EQ(bombs->SkillParameter(3), "");  // only texts 0 to 2 are kept
  // SkillParameter cannot show a text past number 2, so the value is read back from the field
  // itself.
  EXPECT_EQ(SkillClassRegistry::Find("CreateTimeBomb")->FindField("폭탄_턴")->valueText(*bombs), "9");
}

// Check and Build get the same JSON. Check returns the fault as text and Build throws, so a
// template that fails the one must fail the other. The text has to contain the address and the
// part given in names.
TEST_F(SkillTemplateTest, FaultsNameTheAddressClassAndField) {
  struct Case {
    const char* params;
    const char* names;
  };
  // Field names must match exactly, so a leading underscore makes an unknown field. Enums are
  // given by name, so the number 0 is refused. 4294967296 is 2 to the power of 32, which would
  // wrap to 0 in 32 bits; the range check reports it instead. A template needs a logic component,
  // and a second one is a fault.
  const Case cases[] = {
      {R"({"components": [{"class": "NoSuchSkill"}]})", "class NoSuchSkill: unknown class"},
      {R"({"components": [{"class": "PassiveStatChange", "fields": {"rate": 1}}]})",
       "class PassiveStatChange, field rate: unknown field"},
      {R"({"components": [{"class": "PassiveStatChange", "fields": {"_changeRate": 1}}]})",
       "field _changeRate: unknown field"},
      {R"({"components": [{"class": "PassiveStatChange", "fields": {"statType": "Speed"}}]})",
       "field statType: unknown value"},
      {R"({"components": [{"class": "PassiveStatChange", "fields": {"statType": 0}}]})",
       "field statType: expected the name"},
      {R"({"components": [{"class": "PassiveStatChange", "fields": {"changeRate": 1.5}}]})",
       "field changeRate: expected an integer"},
      {R"({"components": [{"class": "PassiveStatChange", "fields": {"changeRate": 4294967296}}]})",
       "field changeRate: integer out of range"},
      {R"({"components": [{"class": "PassiveStatChange"}, {"class": "IncreaseDamage"}]})",
       "class IncreaseDamage: a second logic"},
      {R"({"components": [{"class": "SkillTriggerGameStart"}]})", "unknown class"},
      {R"({"components": [{"class": "SkillTrigger_GameStart"}]})", "no logic component"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    const std::string fault = SkillTemplates::Check("SkillPrefab/Bad.prefab", nlohmann::json::parse(c.params));
    EXPECT_NE(fault.find("SkillPrefab/Bad.prefab"), std::string::npos) << fault;
    EXPECT_NE(fault.find(c.names), std::string::npos) << fault;
    EXPECT_THROW(SkillTemplates::Build("SkillPrefab/Bad.prefab", nlohmann::json::parse(c.params)), Engine::Error);
  }
}

// The triggers and conditions are listed before, between and after each other, and the first
// trigger stands ahead of the logic. The logic must still find them and keep each kind in list
// order.
TEST_F(SkillTemplateTest, PartsBindInListOrderWhenTheObjectWakes) {
  auto* logic = Make(R"({"components": [{"class": "SkillTrigger_GameStart"}, {"class": "PassiveStatChange"},
                      {"class": "SkillCondition_Chance"}, {"class": "SkillTrigger_HP"}, {"class": "SkillCondition_Count"}]})");
  ASSERT_EQ(logic->SkillTriggers().size(), 2u);
  EXPECT_STREQ(logic->SkillTriggers()[0]->SkillClassName(), "SkillTrigger_GameStart");
  EXPECT_EQ(logic->SkillTriggers()[1]->SkillLogic(), logic);
  ASSERT_EQ(logic->SkillConditions().size(), 2u);
  EXPECT_STREQ(logic->SkillConditions()[1]->SkillClassName(), "SkillCondition_Count");
  EXPECT_TRUE(logic->IsHaveGameStartTrigger());
  // One trigger of this type is awake, so one handler is registered. The count is the base for the
  // check at the end.
  EXPECT_EQ(listener->HandlerCount(SkillTriggerEventType::GameStart), 1u);

  // Built under an inactive holder it never wakes: nothing registers.
  Engine::GameObject* holder = Engine::GameObject::Create("Holder");
  holder->SetActive(false);
  {
    // Waking is held back until this block closes. By then the object hangs under the inactive
    // holder and so does not wake. Without the delay it would wake as soon as it was built and
    // register its trigger.
    Engine::DeferAwake defer;
    Engine::GameObject* go = SkillTemplates::Build(
        "A",
        nlohmann::json::parse(R"({"components": [{"class": "SkillTrigger_GameStart"}, {"class": "IncreaseDamage"}]})"));
    go->transform()->SetParent(holder->transform());
  }
  EXPECT_EQ(listener->HandlerCount(SkillTriggerEventType::GameStart), 1u);
}

class ExecutionTest : public SkillTest {};

// The state is checked first, then the conditions in list order. A condition after a failed one is
// not asked, so the counter does not use up a run on a firing that the chance refused.
TEST_F(ExecutionTest, RunsOnlyWhilePlayingAndStopsAtTheFirstFailingCondition) {
  auto* logic = Make(R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_GameStart"},
                      {"class": "SkillCondition_Chance", "fields": {"chance": 5000}}, {"class": "SkillCondition_Count", "fields": {"count": 1}}]})");
  auto* count = static_cast<SkillCondition_Count*>(logic->SkillConditions()[1]);
  battle->State = BattleState::None;
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  EXPECT_EQ(random.RemainingFloats(), 0u);  // nothing asked
  battle->State = BattleState::Playing;
  // The draw must be below the chance: 6000 is not below 5000.
  random.PushFloat(6000);  // the chance fails: the count is not asked or advanced
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  EXPECT_EQ(count->Runs(), 0);
  EXPECT_EQ(user->uses, 0);
  // Four firings get past the chance with a draw of 0, so from here on the counter alone decides.
  for (int i = 0; i < 4; ++i) {
    random.PushFloat(0);
    listener->TriggerEvent(SkillTriggerEventType::GameStart);
  }
  // count 1 allows two runs.
  EXPECT_EQ(user->uses, 2);
  // The counter passes while its runs so far are no more than count: at 0 and at 1, but not at 2.
  // The third and fourth firings are stopped and do not raise it.
  EXPECT_EQ(count->Runs(), 2);
  EXPECT_EQ(Lines("skill user Test IncreaseDamage SkillTrigger_GameStart"), 2u);
}

TEST_F(ExecutionTest, ChanceDrawsOnTheWholeRange) {
  auto* logic = Make(
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillCondition_Chance", "fields": {"chance": 10000}}]})");
  auto* chance = logic->SkillConditions()[0];
  random.PushFloat(9999.99f);
  EXPECT_TRUE(chance->CheckCondition());
  // The comparison is strict, so a draw equal to the chance fails, even at 10000. The conditions
  // are called directly here, without a trigger.
  random.PushFloat(10000);
  EXPECT_FALSE(chance->CheckCondition());
}

// A heal that raises its own HP trigger would run for ever.
TEST_F(ExecutionTest, AFiringDuringItsOwnRunIsDroppedAndLoggedOnce) {
  // Its run changes the owner's HP, which raises the very event that its trigger listens to.
  struct Reenter : SkillLogicBase {
    void _Run(VantrelPuzzle::Battle::Skill::SkillTriggerBase*) override {
      ++runs;
      OwnerTeam()->SetHP(OwnerTeam()->HP() + 1);
    }
    int runs = 0;
  };
  Engine::GameObject* go = Engine::GameObject::Create("Skill");
  Reenter* logic = nullptr;
  {
    // The logic and its trigger must both be on the object before it wakes, since the parts bind
    // at that moment.
    Engine::DeferAwake defer;
    logic = go->AddComponent<Reenter>();
    go->AddComponent<SkillTrigger_HP>();
  }
  logic->SetOwner(user.get());
  user->SetHP(10);
  user->SetHP(20);
  // Each SetHP outside gives one run, and the SetHP inside that run gives one dropped firing. Two
  // calls make two runs and two drops.
  EXPECT_EQ(logic->runs, 2);
  EXPECT_EQ(logic->DroppedFirings(), 2);
  // The object has neither a template nor a registered class name, so those parts of the line are
  // blank. The four lines are two runs and two drops.
  EXPECT_EQ(Lines("skill user  "), 4u);
  // The drop is logged first because it happens inside the run, whose own line follows once the
  // run has ended.
  EXPECT_EQ(log[0].substr(log[0].size() - 8), " dropped");
}

// EnemyTeamOwner is worked out anew at every SetOwner. An owner that is not an EnemyTeam clears
// it, so a logic that is handed over does not keep pointing at the old team.
TEST_F(ExecutionTest, AnEnemyLogicKeepsOnlyAnEnemyTeamAsItsEnemyOwner) {
  struct Roar : EnemySkillLogicBase {};
  EnemyTeam monster(nullptr);
  auto* logic = Engine::GameObject::Create("Skill")->AddComponent<Roar>();
  logic->SetOwner(&monster);
  EXPECT_EQ(logic->EnemyTeamOwner, &monster);
  EXPECT_EQ(logic->Owner(), &monster);
  logic->SetOwner(enemy.get());  // an enemy-side combatant, but no enemy team
  EXPECT_EQ(logic->EnemyTeamOwner, nullptr);
}

class TriggerTest : public SkillTest {};

// The trigger fires on every third match of the user and then counts from 0 again.
TEST_F(TriggerTest, MatchCountsCountOnlyTheUsersMatchesAndResetOutsidePlay) {
  auto* logic = Make(
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_BlockMatchCount", "fields": {"count": 3}}]})");
  auto* trigger = static_cast<SkillTrigger_BlockMatchCount*>(logic->SkillTriggers()[0]);
  std::vector<int> firedAt;
  for (int i = 1; i <= 9; ++i) {
    // The false marks a match that is not the user's. One is raised ahead of each of the user's
    // matches, so counting it would move the firings to earlier rounds.
    RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}, false));
    RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}));
    // The round is noted when the number of uses has grown since the last one noted.
    if (user->uses > static_cast<int>(firedAt.size())) firedAt.push_back(i);
  }
  EXPECT_EQ(firedAt, (std::vector<int>{3, 6, 9}));
  battle->State = BattleState::Death;
  // Three matches would be enough to fire during play. Outside it they leave the count at 0 and
  // the uses at 3.
  for (int i = 0; i < 3; ++i) RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}));
  EXPECT_EQ(trigger->CurrentCount(), 0);
  EXPECT_EQ(user->uses, 3);
}

// One match record can hold several groups. Each case raises a single record and counts how often
// the logic ran for it.
TEST_F(TriggerTest, MatchRulesByColourAndGrade) {
  struct Case {
    const char* trigger;
    std::vector<Group> groups;
    int runs;
  };
  // Groups of the wanted colour are counted, but a record causes at most one run here, even with
  // two fitting groups. Rect counts as Match4 and Match3And3 as Match5. Colour and grade must be
  // met by the same group: a red Match4V beside a blue Match3H does not make an Ice Match4V. ALL
  // accepts a group of any colour, as the green one shows.
  const Case cases[] = {
      {R"({"class": "SkillTrigger_BlockMatchCountType", "fields": {"count": 1, "속성": "Fire"}})",
       {{MatchGrade::Match3H, PuzzleBlockType::Red}, {MatchGrade::Match3V, PuzzleBlockType::Red}},
       1},
      {R"({"class": "SkillTrigger_BlockMatchCountType", "fields": {"count": 2, "속성": "Fire"}})",
       {{MatchGrade::Match3H, PuzzleBlockType::Red}, {MatchGrade::Match3V, PuzzleBlockType::Blue}},
       0},
      {R"({"class": "SkillTrigger_BlockMatchGradeSimple", "fields": {"등급": "Match4"}})",
       {{MatchGrade::Rect, PuzzleBlockType::Red}},
       1},
      {R"({"class": "SkillTrigger_BlockMatchGradeSimple", "fields": {"등급": "Match5"}})",
       {{MatchGrade::Match3And3, PuzzleBlockType::Red}},
       1},
      {R"({"class": "SkillTrigger_BlockMatchGradeSimple", "fields": {"등급": "Normal"}})",
       {{MatchGrade::Match4H, PuzzleBlockType::Red}},
       0},
      {R"({"class": "SkillTrigger_BlockMatchTypeGrade", "fields": {"속성": "Ice", "세부등급": "Match4V"}})",
       {{MatchGrade::Match4V, PuzzleBlockType::Red}, {MatchGrade::Match3H, PuzzleBlockType::Blue}},
       0},
      {R"({"class": "SkillTrigger_BlockMatchTypeGrade", "fields": {"속성": "Ice", "세부등급": "Match4V"}})",
       {{MatchGrade::Match4V, PuzzleBlockType::Red}, {MatchGrade::Match4V, PuzzleBlockType::Blue}},
       1},
      {R"({"class": "SkillTrigger_BlockMatchTypeGradeSimple", "fields": {"속성": "ALL", "등급": "Match5"}})",
       {{MatchGrade::Match5, PuzzleBlockType::Green}},
       1},
      {R"({"class": "SkillTrigger_BlockMatchType", "fields": {"속성": "Dark"}})",
       {{MatchGrade::Match3H, PuzzleBlockType::Purple}, {MatchGrade::Match3H, PuzzleBlockType::Purple}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    user->uses = 0;
    Engine::GameObject* go =
        Make(std::string(R"({"components": [{"class": "IncreaseDamage"}, )") + c.trigger + "]}")->gameObject();
    RaiseMatch(Match(c.groups));
    EXPECT_EQ(user->uses, c.runs);
    // The trigger has to be gone before the next case raises its match; a deferred destroy would
    // leave it listening.
    Engine::Object::DestroyImmediate(go);
  }
  // Anything but a match record is an error.
  Make(R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_BlockMatchType"}]})");
  // EXPECT_THROW also accepts derived types, so a std::invalid_argument would pass here too.
  EXPECT_THROW(listener->TriggerEvent(SkillTriggerEventType::BlockMatch, 5), std::logic_error);
}

// For damage, ALL is an element like the others and not a wildcard: a Fire hit does not fire a
// trigger set to ALL. The match triggers treat ALL differently.
TEST_F(TriggerTest, DamageTriggersMatchTheOwnerAndTheElementExactly) {
  Make(
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_TakeDamageElement", "fields": {"속성": "ALL"}}]})");
  AttackResult result;
  result.target = user.get();
  result.elementType = CharacterElementType::Fire;
  listener->TriggerEvent(SkillTriggerEventType::TakeDamage, &result);
  EXPECT_EQ(user->uses, 0);
  result.elementType = CharacterElementType::ALL;
  listener->TriggerEvent(SkillTriggerEventType::TakeDamage, &result);
  EXPECT_EQ(user->uses, 1);
  // The element still fits, but the one hit is not the owner, so nothing runs.
  result.target = enemy.get();
  listener->TriggerEvent(SkillTriggerEventType::TakeDamage, &result);
  EXPECT_EQ(user->uses, 1);
  EXPECT_THROW(listener->TriggerEvent(SkillTriggerEventType::TakeDamage, 1), std::invalid_argument);
}

// The trigger compares the attacker with the owner of its logic, so the enemy's attack passes by.
TEST_F(TriggerTest, AttackRunsForTheOwnersOwnHitsAndRefusesOtherParameters) {
  Make(R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_Attack"}]})");
  AttackInfo info;
  info.attacker = enemy.get();
  listener->TriggerEvent(SkillTriggerEventType::Attack, &info);
  EXPECT_EQ(user->uses, 0);
  info.attacker = user.get();
  listener->TriggerEvent(SkillTriggerEventType::Attack, &info);
  EXPECT_EQ(user->uses, 1);
  // A try block is used so that the message can be compared; EXPECT_THROW checks the type alone.
  try {
    listener->TriggerEvent(SkillTriggerEventType::Attack, 1);
    FAIL() << "a number was taken for an attack";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "SkillTrigger_Attack에 SkillTriggerEvent_Attack가 없습니다.");
  }
}

// The switch trigger turns a switch logic on and off without the run path
// (no owner notice, no post-run); any other logic it runs on true and false.
TEST_F(TriggerTest, MaxComboSwitchTurnsASwitchLogicOrRunsAnyOther) {
  // The plain logic belongs to the enemy and the switch to the user, so the use counts of the two
  // teams tell them apart although both hear the same events.
  auto* plain =
      Make(R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_MaxComboSwitch"}]})", enemy.get());
  auto* switched = Make<SwitchStatChange>(
      R"({"components": [{"class": "SwitchStatChange"}, {"class": "SkillTrigger_MaxComboSwitch"}]})");
  int postRuns = 0;
  switched->OnPostRun.Add([&postRuns] { ++postRuns; });
  (void)plain;
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
  EXPECT_EQ(switched->SwitchState, SwitchSkillState::TurnOn);
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, false);
  EXPECT_EQ(switched->SwitchState, SwitchSkillState::TurnOff);
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, 3);  // not a bool: the switch ignores it
  EXPECT_EQ(switched->SwitchState, SwitchSkillState::TurnOff);
  // The plain logic ran for true, for false and also for the 3 that the switch ignored.
  EXPECT_EQ(enemy->uses, 3);
  EXPECT_EQ(user->uses, 0);
  // Turning the switch on and off went round the run path, so neither the owner's use count nor
  // OnPostRun moved.
  EXPECT_EQ(postRuns, 0);
  EXPECT_EQ(Lines("skill user Test SwitchStatChange SkillTrigger_MaxComboSwitch on"), 1u);
}

// Two triggers share one logic, and a firing of either runs it. The use count rises once for the
// stack block and once for the HP change.
TEST_F(TriggerTest, StackBlockGradeAndTheHPOfTheOwnersTeamOnly) {
  auto* logic = Make(
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_UseStackBlock", "fields": {"grade": 2}},
                      {"class": "SkillTrigger_HP"}]})");
  auto* stack = static_cast<SkillTrigger_UseStackBlock*>(logic->SkillTriggers()[0]);
  EventParam_StackBlockUse record;
  record.stackBlockGrade = 3;
  record.damage = 120;
  // The grade must be equal and not merely as high: a block of grade 3 does not fire a trigger set
  // to 2.
  listener->TriggerEvent(SkillTriggerEventType::StackBlockUse, &record);
  EXPECT_EQ(user->uses, 0);
  record.stackBlockGrade = 2;
  listener->TriggerEvent(SkillTriggerEventType::StackBlockUse, &record);
  EXPECT_EQ(user->uses, 1);
  // The trigger keeps the damage of the block that fired it. A parameter that is no stack block
  // record is passed over here, whereas the attack and damage triggers throw.
  EXPECT_FLOAT_EQ(stack->LastDamage, 120);
  listener->TriggerEvent(SkillTriggerEventType::StackBlockUse, 7);  // ignored
  // The HP event is raised for both teams, so the trigger must compare the team with its own
  // owner.
  enemy->SetHP(3);
  EXPECT_EQ(user->uses, 1);
  user->SetHP(3);
  EXPECT_EQ(user->uses, 2);
}

TEST_F(TriggerTest, TimeRunsOnceAfterItsSecondsAndADestroyedOneNever) {
  auto* logic = Make(
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_Time", "fields": {"seconds": 2}}]})");
  auto* other =
      Make(R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_Time", "fields": {"seconds": 2}}]})",
           enemy.get());
  // The event starts the countdown and does not run the logic; until the two seconds are over the
  // trigger is pending.
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  EXPECT_TRUE(static_cast<SkillTrigger_Time*>(logic->SkillTriggers()[0])->Pending());
  // Destroyed while its countdown is still running, so the enemy's logic must not run later.
  Engine::Object::Destroy(other->gameObject());
  // 192 steps are 3 s, well past the 2 s, and the user's logic still runs just once.
  for (int i = 0; i < 64 * 3; ++i) Engine::World::Step(1.0f / 64);
  EXPECT_EQ(user->uses, 1);
  EXPECT_EQ(enemy->uses, 0);
}

// Whom a logic's target parts gather, as the stat and hit effects see it.
class GatheringLogic final : public SkillLogicBaseTarget {
 public:
  // The pooled list ends with this function, so its content is copied into a vector that the test
  // can keep and compare.
  std::vector<IStatOwner*> StatOwners() const {
    PooledList<IStatOwner*> list = _GetStatOwnerTargets();
    return {list.begin(), list.end()};
  }
  std::vector<IHitable*> Hitables() const {
    PooledList<IHitable*> list = _GetHitableTargets();
    return {list.begin(), list.end()};
  }
};

// Its test checks which combatants the target parts on a skill object add up to.
class TargetTest : public SkillTest {};

TEST_F(TargetTest, PartsGatherRelativeAndAbsoluteTargetsOnceEach) {
  // SkillTargetMonster picks the battle's enemy team, which is a different object from the
  // fixture's enemy. It has to exist before the table takes its address.
  battle->enemyTeam = std::make_unique<EnemyTeam>(nullptr);
  IStatOwner* monster = battle->enemyTeam.get();
  enum Part { Owner, Enemy, Monster, Leader, Element };
  struct Case {
    const char* name;
    bool enemyOwns;
    std::vector<Part> parts;
    std::vector<IStatOwner*> expected;
  };
  // Enemy means the opponent of whoever owns the logic, so it turns round when the enemy owns it.
  // Targets keep the order of the parts, and a repeated one is gathered once. A logic without
  // target parts falls back to its owner, but one whose parts select nobody gets an empty list.
  const Case cases[] = {
      {"no parts: the owner", false, {}, {user.get()}},
      {"the user's opponent", false, {Enemy}, {enemy.get()}},
      {"the monster's opponent", true, {Enemy}, {user.get()}},
      {"the owner twice and its opponent", false, {Owner, Enemy, Owner}, {user.get(), enemy.get()}},
      {"always the battle's monster", false, {Monster}, {monster}},
      {"riders select nobody", false, {Leader, Element}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* go = Engine::GameObject::Create("Skill");
    auto* logic = go->AddComponent<GatheringLogic>();
    for (Part part : c.parts) {
      switch (part) {
        case Owner:
          go->AddComponent<SkillTargetOwner>();
          break;
        case Enemy:
          go->AddComponent<SkillTargetEnemy>();
          break;
        case Monster:
          go->AddComponent<SkillTargetMonster>();
          break;
        case Leader:
          go->AddComponent<SkillTargetUserLeaderRider>();
          break;
        case Element:
          go->AddComponent<SkillTargetUserRiderElement>();
          break;
      }
    }
    logic->SetOwner(c.enemyOwns ? enemy.get() : user.get());
    EXPECT_EQ(logic->StatOwners(), c.expected);
    // The same parts must give the same number of targets through either interface.
    EXPECT_EQ(logic->Hitables().size(), c.expected.size());
  }
}

// Its test drives conditions both through a full run and by calling CheckCondition directly.
class ConditionTest : public SkillTest {};

TEST_F(ConditionTest, TimeHPAndStatComparisons) {
  auto* timed = Make(R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillTrigger_GameStart"},
                      {"class": "SkillCondition_Time", "fields": {"time": 5, "발동방식": "바로_발동"}}]})");
  (void)timed;
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  EXPECT_EQ(user->uses, 1);
  // With this mode the first firing passes at once. After 3 s the condition still refuses; the 2 s
  // below bring it to the full 5 s, and the next firing passes.
  for (int i = 0; i < 64 * 3; ++i) Engine::World::Step(1.0f / 64);
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  EXPECT_EQ(user->uses, 1);
  for (int i = 0; i < 64 * 2; ++i) Engine::World::Step(1.0f / 64);
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  EXPECT_EQ(user->uses, 2);

  auto* hp = Make(
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillCondition_RemainHP", "fields": {"hpRate": 3000, "compareType": "미만"}}]})");
  // 3000 of 10000 of the user's 1000 HP is 300. 미만 means strictly below, so 290 passes and 300
  // does not.
  user->SetHP(290);
  EXPECT_TRUE(hp->SkillConditions()[0]->CheckCondition());
  user->SetHP(300);
  EXPECT_FALSE(hp->SkillConditions()[0]->CheckCondition());

  auto* stat = Make(
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillCondition_Stat", "fields": {"statType": "Attack", "compareValue": 1000, "compareType": "이상"}}]})");
  // 이상 includes the limit itself: 999.9 fails and exactly 1000 passes. compareValue is compared as
  // it stands and not as a rate.
  user->Stats()[StatOwnerStatType::Attack] = StatData(999.9f);
  EXPECT_FALSE(stat->SkillConditions()[0]->CheckCondition());
  user->Stats()[StatOwnerStatType::Attack] = StatData(1000.0f);
  EXPECT_TRUE(stat->SkillConditions()[0]->CheckCondition());

  auto* riders = Make(
      R"({"components": [{"class": "IncreaseDamage"}, {"class": "SkillCondition_RiderElementCount", "fields": {"count": 0}},
                       {"class": "SkillCondition_ElementCountLimit"}]})");
  // The user has no riders here. A required count of 0 is met, while the limit condition with its
  // default fields refuses.
  EXPECT_TRUE(riders->SkillConditions()[0]->CheckCondition());
  EXPECT_FALSE(riders->SkillConditions()[1]->CheckCondition());
}

}  // namespace

namespace {

// Handlers run in registration order over the list as the raise began; a
// nested raise runs inside; a throwing handler ends that event's dispatch.
TEST_F(SkillTemplateTest, EventHandlersRunInOrderOverTheListAsTheRaiseBegan) {
  using E = SkillTriggerEventType;
  std::vector<std::string> calls;
  std::vector<std::string> errors;
  // Collects the error lines for the check at the end. The token is needed to take the listener
  // off again.
  const int token = Engine::Log::AddListener([&errors](Engine::LogType type, std::string_view msg, std::string_view) {
    if (type == Engine::LogType::Error) errors.emplace_back(msg);
  });
  listener->TriggerEvent(E::CaptureModeStart);  // nobody registered: nothing
  // 0 stands for not yet registered, so handler a adds the late one a single time.
  SkillTriggerEventListener::Token late = 0;
  const auto a = listener->RegistHandler(E::HPChange, [&](const std::any&) {
    calls.push_back("a");
    if (!late) late = listener->RegistHandler(E::HPChange, [&](const std::any&) { calls.push_back("late"); });
    // Raised from within a handler, this event is dispatched to its end before the outer one goes
    // on, so "nested" comes before "b7".
    listener->TriggerEvent(E::MaxComboContinous);
  });
  listener->RegistHandler(E::HPChange, [&](const std::any& p) {
    calls.push_back(std::string("b") + (std::any_cast<int>(&p) ? std::to_string(std::any_cast<int>(p)) : ""));
  });
  listener->RegistHandler(E::MaxComboContinous, [&](const std::any&) { calls.push_back("nested"); });
  listener->TriggerEvent(E::HPChange, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "nested", "b7"}));  // the one added during it waits
  calls.clear();
  // With a gone, neither the nested raise nor another late handler follows. The late one is now
  // part of the list and runs after b, as it registered later.
  listener->UnregistHandler(E::HPChange, a);
  listener->TriggerEvent(E::HPChange, 8);
  EXPECT_EQ(calls, (std::vector<std::string>{"b8", "late"}));

  calls.clear();
  listener->RegistHandler(E::Attack, [&](const std::any&) {
    calls.push_back("throws");
    throw std::runtime_error("bad parameter");
  });
  // Registered after the throwing handler, it is not reached, and the exception goes on to whoever
  // raised the event.
  listener->RegistHandler(E::Attack, [&](const std::any&) { calls.push_back("after"); });
  EXPECT_THROW(listener->TriggerEvent(E::Attack), std::runtime_error);
  EXPECT_EQ(calls, std::vector<std::string>{"throws"});
  calls.clear();
  listener->TriggerEvent(E::MaxComboContinous);  // the dispatch depth recovered
  EXPECT_EQ(calls, std::vector<std::string>{"nested"});

  // There are no handlers of this type at all, so removing one changes nothing and logs a single
  // error.
  listener->UnregistHandler(E::SpecialBlockLink, a);  // never registered here
  // The listener holds a reference to the local errors vector, so it has to be removed before the
  // test ends.
  Engine::Log::RemoveListener(token);
  EXPECT_EQ(errors, std::vector<std::string>{"skill events: no handlers of type 4 to remove from"});
}

// The pool hands the same record out again, so values left from the last use would show up in the
// next event.
TEST(EventParamPool, AScopedRecordGoesBackCleared) {
  using Pool = EventParamPool<EventParam_StackBlockUse>;
  EventParam_StackBlockUse* record = nullptr;
  {
    // The guard needs a name: an unnamed one would end with this statement and return the record
    // before it is filled in. At the end of the block it gives the record back.
    auto held = Pool::Get(record);
    record->stackBlockGrade = 3;
    record->stackBlockLevel = 22;
  }
  EventParam_StackBlockUse* again = Pool::Get();
  EXPECT_EQ(again, record);
  EXPECT_EQ(again->stackBlockGrade, 0);
  EXPECT_EQ(again->stackBlockLevel, 0);
  // A record taken with the plain Get has no guard and must be released by hand.
  Pool::Release(again);
}

}  // namespace
