// Stat buffs, match-counted and two-stat buffs, damage increase.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "skill/logic/StatBuffSkills.h"

using namespace SkillTesting;
using VantrelPuzzle::Puzzle::MatchGrade;
using VantrelPuzzle::Puzzle::PuzzleBlockType;

namespace {

// Checks how buff skills change the stats of two teams that both start with attack 500. A test
// builds skills from JSON with Make, raises triggers, matches or HP changes, and reads the
// resulting totals. Rates count in ten-thousandths, so 1000 on a base of 500 adds 50. Timed buffs
// need the world to be stepped, while match-counted ones advance with each raised match.
class StatBuffTest : public SkillTest {
 protected:
  float Attack(Team& t) const { return t.Stat(StatOwnerStatType::Attack).TotalStat(); }
  // Steps of 1/64 second add up exactly in binary. A fraction of a step is dropped: 4.9 seconds
  // give 313 steps, about 4.89 seconds.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 64); ++i) Engine::World::Step(1.0f / 64);
  }
};

TEST_F(StatBuffTest, PassiveMeasuresAgainstTheTargetOrTheOwner) {
  // A base unlike the user's 500 shows whose attack a rate was measured against.
  enemy->Stats()[StatOwnerStatType::Attack] = StatData(1000);
  Make(
      R"({"components": [{"class": "PassiveStatChange", "fields": {"changeRate": 1000}}, {"class": "SkillTrigger_GameStart"}]})");
  // Owned by the enemy, so its target is the user, while the reference word makes the enemy's 1000
  // the base: 10% adds 100 to the user.
  Make(R"({"components": [{"class": "PassiveStatChange", "fields": {"changeRate": 1000, "referenceTarget": "주인"}},
          {"class": "SkillTrigger_GameStart"}, {"class": "SkillTargetEnemy"}]})",
       enemy.get());
  Make(
      R"({"components": [{"class": "PassiveStatChange", "fields": {"statType": "CriticalRate", "changeRate": 500, "referenceTarget": "주인"}},
          {"class": "SkillTrigger_GameStart"}]})");
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  listener->TriggerEvent(SkillTriggerEventType::GameStart);  // replaces its own value
  EXPECT_FLOAT_EQ(Attack(*user), 500 + 50 + 100);
  EXPECT_FLOAT_EQ(user->Stat(StatOwnerStatType::CriticalRate).TotalStat(), 500);
  // The first start passes through one partial total before reaching 650, and the second start
  // applies both buffs again at 650. That makes three lines.
  EXPECT_EQ(Lines("buff user Attack 650.00"), 3u);
}

// Measured against the owner's base, the owner must have stats: the start
// fails naming what the owner is, and no target is buffed.
TEST_F(StatBuffTest, AnOwnerReferenceWithoutOwnerStatsFailsAtTheStart) {
  // Implements the skill owner interface alone and so has no stats to measure against.
  struct Owner final : ISkillOwner {
    void OnSkillUse(SkillLogicBase*) override {}
    void OnSkillUseToBlock(float, VantrelPuzzle::Puzzle::PuzzleSquare*) override {}
  } owner;
  // The second template refers to the owner only for its second stat, so the checks below also
  // prove that the first stat is not applied before the failure.
  const char* templates[] = {
      R"({"components": [{"class": "PassiveStatChange", "fields": {"referenceTarget": "주인"}},
          {"class": "SkillTargetEnemy"}]})",
      R"({"components": [{"class": "PassiveStatChange2", "fields": {"referenceTarget2": "주인"}},
          {"class": "SkillTargetEnemy"}]})",
  };
  for (const char* t : templates) {
    SCOPED_TRACE(t);
    auto* logic = Make(t);
    // Make has already bound the skill to the user; this binds it again to the owner without
    // stats.
    logic->SetOwner(&owner);
    try {
      logic->Execution(nullptr);
      FAIL() << "an owner without stats was measured";
    } catch (const std::logic_error& e) {
      const std::string prefix = "IStatOwner가 아닌 ISkillOwner입니다. ";
      const std::string what = e.what();
      ASSERT_EQ(what.rfind(prefix, 0), 0u) << what;
      // The prefix is cut off first because it contains "Owner" itself and would satisfy the
      // search.
      EXPECT_NE(what.substr(prefix.size()).find("Owner"), std::string::npos) << what;  // the owner's type
    }
    EXPECT_FLOAT_EQ(Attack(*user), 500);
    EXPECT_FLOAT_EQ(Attack(*enemy), 500);
  }
}

TEST_F(StatBuffTest, ActiveRestartsItsDurationWithOneBuff) {
  Make(
      R"({"components": [{"class": "ActiveStatChange", "fields": {"changeRate": 2000, "duration": 5}}, {"class": "SkillTrigger_GameStart"}]})");
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  Seconds(3);
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  EXPECT_FLOAT_EQ(Attack(*user), 600);
  // The restart came at 3 seconds, so the buff must last until 8. This reaches about 7.89, well
  // past the 5 seconds of the first start, and the next quarter second crosses the end.
  Seconds(4.9f);
  EXPECT_FLOAT_EQ(Attack(*user), 600);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(Attack(*user), 500);
  // One end line shows that the restart did not end the first buff separately.
  EXPECT_EQ(Lines("buff end"), 1u);
}

TEST_F(StatBuffTest, SwitchTurnsOnOnceAndAnOrdinaryTriggerChangesNothing) {
  auto* logic = Make<SwitchStatChange>(
      R"({"components": [{"class": "SwitchStatChange", "fields": {"changeRate": 1000}}, {"class": "SkillTrigger_MaxComboSwitch"}]})");
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
  // A repeated "on" is ignored: the attack stays at 550 instead of 600, and the log below holds a
  // single line for it.
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
  EXPECT_FLOAT_EQ(Attack(*user), 550);
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, false);
  EXPECT_FLOAT_EQ(Attack(*user), 500);
  EXPECT_EQ(logic->SwitchState, SwitchSkillState::TurnOff);
  EXPECT_EQ(Lines("skill user Test SwitchStatChange SkillTrigger_MaxComboSwitch on"), 1u);

  Make(R"({"components": [{"class": "SwitchStatChange"}, {"class": "SkillTrigger_GameStart"}]})");
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  EXPECT_FLOAT_EQ(Attack(*user), 500);
  EXPECT_EQ(user->uses, 1);  // the run still tells the owner
}

TEST_F(StatBuffTest, MatchBuffsCountEveryBoardMatchIncludingTheirOwn) {
  // Fired at the start: the third match of any side ends it.
  auto* start = Make<ActiveStatChangeByMatch>(
      R"({"components": [{"class": "ActiveStatChangeByMatch", "fields": {"matchDuration": 3}}, {"class": "SkillTrigger_GameStart"}]})");
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  // The false flag marks a match the user did not make. It counts towards the duration all the
  // same.
  RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}, false));
  RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}));
  EXPECT_FLOAT_EQ(Attack(*user), 550);
  RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}, false));
  EXPECT_FLOAT_EQ(Attack(*user), 500);
  // The counter reads -1 once the buff has ended.
  EXPECT_EQ(start->CurrentMatch(), -1);

  // Fired by a match: that match counts, so the second later match ends it.
  Make(
      R"({"components": [{"class": "ActiveStatChangeByMatch2", "fields": {"changeRate": 1000, "statType2": "Defense", "changeRate2": -500, "matchDuration": 3}},
          {"class": "SkillTrigger_BlockMatchType", "fields": {"속성": "Ice"}}]})");
  // Set after the skill is built but before it fires, and still used as the base: -500 takes 5% of
  // 200, leaving 190.
  user->Stats()[StatOwnerStatType::Defense] = StatData(200);
  // A blue block satisfies the Ice condition and counts as match one. The two red ones do not fire
  // the skill again, so they are matches two and three.
  RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Blue}}));
  EXPECT_FLOAT_EQ(Attack(*user), 550);
  EXPECT_FLOAT_EQ(user->Stat(StatOwnerStatType::Defense).TotalStat(), 190);
  RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}));
  RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}));
  EXPECT_FLOAT_EQ(Attack(*user), 500);
  EXPECT_FLOAT_EQ(user->Stat(StatOwnerStatType::Defense).TotalStat(), 200);
}

TEST_F(StatBuffTest, TwoStatsOfTheSameTypeKeepTheSecond) {
  enemy->Stats()[StatOwnerStatType::Attack] = StatData(1000);
  Make(
      R"({"components": [{"class": "PassiveStatChange2", "fields": {"statType1": "Attack", "changeRate1": 1000, "statType2": "Attack", "changeRate2": 2000}},
          {"class": "SkillTrigger_GameStart"}]})");
  Make(
      R"({"components": [{"class": "PassiveStatChange2", "fields": {"statType1": "Attack", "referenceTarget1": "주인", "changeRate1": 1000,
          "statType2": "Hp", "referenceTarget2": "주인", "changeRate2": 1000}}, {"class": "SkillTrigger_GameStart"}, {"class": "SkillTargetEnemy"}]})");
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  // Only the second rate holds: 20% of 500 gives 600, where adding both would give 650.
  EXPECT_FLOAT_EQ(Attack(*user), 600);
  // A against the owner's base (500), B against the target's own (1000).
  EXPECT_FLOAT_EQ(Attack(*enemy), 1050);
  EXPECT_FLOAT_EQ(enemy->Stat(StatOwnerStatType::Hp).TotalStat(), 1100);
}

TEST_F(StatBuffTest, DamageIncreaseByHPFollowsTheOwnersHP) {
  Make(
      R"({"components": [{"class": "IncreaseDamageByHP", "fields": {"increateRate": 2000, "hpRate": 5000, "compareType": "미만"}}]})",
      enemy.get());
  Make(R"({"components": [{"class": "IncreaseDamageByHP", "fields": {"hpRate": 9000, "compareType": "이상"}}]})");
  EXPECT_FLOAT_EQ(user->DamageIncrease().TotalStat(), 0);  // nothing before the first HP change
  // 400 of 1000 HP is 40%, below the 50% limit, so the rate of 2000 gives 0.2. At exactly 500 the
  // "미만" comparison no longer holds and the increase returns to 0.
  enemy->SetHP(400);
  EXPECT_FLOAT_EQ(enemy->DamageIncrease().TotalStat(), 0.2f);
  enemy->SetHP(500);
  EXPECT_FLOAT_EQ(enemy->DamageIncrease().TotalStat(), 0);
  // Full HP meets the "이상" limit of 90%. The template sets no increase rate, so the 0.1 comes from
  // the default.
  user->SetHP(1000);
  EXPECT_FLOAT_EQ(user->DamageIncrease().TotalStat(), 0.1f);
}

TEST_F(StatBuffTest, AGoneSkillLeavesItsBuffAndNoLiveHandlers) {
  auto* byMatch =
      Make(R"({"components": [{"class": "ActiveStatChangeByMatch"}, {"class": "SkillTrigger_GameStart"}]})");
  auto* byHp = Make(R"({"components": [{"class": "IncreaseDamageByHP"}]})");
  listener->TriggerEvent(SkillTriggerEventType::GameStart);
  // Taken while both skills are alive, so the later difference of one is the handler of the
  // match-counted skill.
  const size_t handlers = listener->HandlerCount(SkillTriggerEventType::BlockMatch);
  Engine::Object::Destroy(byMatch->gameObject());
  Engine::Object::Destroy(byHp->gameObject());
  // Destroy takes effect as the world steps, so the handlers are counted only after this.
  Engine::World::Step(1.0f / 64);
  EXPECT_EQ(listener->HandlerCount(SkillTriggerEventType::BlockMatch), handlers - 1);
  // This match and the HP change would call into the destroyed skills if their handlers were still
  // attached. The buff stays at 550 because nothing counts its matches any more.
  RaiseMatch(Match({{MatchGrade::Match3H, PuzzleBlockType::Red}}));
  user->SetHP(10);
  EXPECT_FLOAT_EQ(Attack(*user), 550);
}

TEST_F(StatBuffTest, AMatchCountedBuffBoundWithoutAListenerFailsItsBinding) {
  // Removed at once, without a world step, so no listener instance exists when the skills are
  // bound.
  Engine::Object::DestroyImmediate(listener->gameObject());
  ASSERT_EQ(VantrelPuzzle::Battle::Skill::SkillTriggerEventListener::Instance(), nullptr);
  for (const char* logic : {"ActiveStatChangeByMatch", "ActiveStatChangeByMatch2"}) {
    SCOPED_TRACE(logic);
    // The exception comes out of Make itself, so the failure shows at binding and not at the first
    // trigger.
    EXPECT_THROW(Make(std::string(R"({"components": [{"class": ")") + logic + R"("}]})"), std::exception);
  }
}

}  // namespace
