// Hits, heals, modifiers, deaths and the skill events a combatant raises.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/BattleTeamBase.h"
#include "battle/modes/BattleInfo.h"
#include "battle/testing/TestTeam.h"
#include "battle/ui/CharacterHud.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "puzzle/testing/ScriptedRandom.h"
#include "skill/ComboManager.h"
#include "skill/SkillTriggerEventListener.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::ComboManager;
using VantrelPuzzle::Battle::Skill::SkillTriggerEventListener;
using VantrelPuzzle::Battle::Skill::SkillTriggerEventType;
using VantrelPuzzle::Battle::Skill::StatData;
using VantrelPuzzle::Battle::Skill::StatOwnerStatType;

namespace {

using Team = VantrelPuzzle::Battle::Testing::TestTeam;

// Replaces the damage with a fixed value whatever comes in, and counts how often it was asked, so
// a test can see where the chain stopped.
struct Fixed final : Skill::IHitDamageModifier {
  explicit Fixed(float v) : value(v) {}
  float value;
  int asked = 0;
  float CalcDamage(float, const AttackInfo&) override {
    ++asked;
    return value;
  }
};

// The same idea for heals: the incoming amount is ignored.
struct HealTo final : Skill::IHealModifier {
  explicit HealTo(float v) : value(v) {}
  float value;
  float CalcHealAmount(float) override { return value; }
};

// Both sides start with 1000 HP. The handlers append to a single list, so a test can check the
// order across event types and not only that each event came.
class BattleTeamTest : public ::testing::Test, public VantrelPuzzle::Battle::Testing::BattleTeamFixture {
 protected:
  BattleTeamTest() : BattleTeamFixture({1000.0f, true}) {}
  void SetUp() override {
    for (auto type : {SkillTriggerEventType::Attack, SkillTriggerEventType::TakeDamage, SkillTriggerEventType::HPChange})
      listener->RegistHandler(type, [this, type](const std::any&) { events.push_back(type); });
  }

  // A plain 3-block hit of `attack`, from the pool as the manager makes them.
  AttackInfo* Hit(Team& from, Team& to, float attack) {
    // Overwrites the attacker's attack stat, so the value stays in force until the next call to
    // Hit.
    from.Stats()[StatOwnerStatType::Attack] = StatData(attack);
    // The team that handles the hit gives the record back to the pool, even when it refuses the
    // hit, so a test must not use it afterwards.
    AttackInfo* info = battle->AttackInfoPool.Get();
    info->elementType = PellowBase::CharacterElementType::Fire;
    info->attacker = &from;
    info->target = &to;
    info->blockCount = 3;
    // Queues one roll for each hit. The scripted random hands it out in place of a chance result,
    // which keeps the damage exact.
    random.PushInt(9999);  // no critical
    return info;
  }

  std::vector<SkillTriggerEventType> events;
};

TEST_F(BattleTeamTest, AKillingHitThenNothing) {
  enemy->SetHP(5);
  // Keeps only what the hit itself raises.
  events.clear();
  AttackResult* result = user->DoAttack(Hit(*user, *enemy, 25));
  ASSERT_NE(result, nullptr);
  // 5 - 25 = -20: the HP is not held at zero, and the damage is reported in full, not cut to the 5
  // that were left.
  EXPECT_FLOAT_EQ(enemy->HP(), -20);
  EXPECT_FLOAT_EQ(enemy->LastTakeDamage, 25);
  EXPECT_FLOAT_EQ(result->finalDamage, 25);
  // The attacker's event comes first, and TakeDamage last, when the HP has already changed. A
  // skill listening for it sees the new HP.
  EXPECT_EQ(events, (std::vector{SkillTriggerEventType::Attack, SkillTriggerEventType::HPChange,
                                 SkillTriggerEventType::TakeDamage}));
  EXPECT_EQ(battle->DeathReports(), 1);
  EXPECT_EQ(battle->State, BattleState::Death);
  // The result belongs to the caller, who returns it to its own pool.
  battle->AttackResultPool.Release(result);

  // Back to Playing, so that the refusal below is due to the dead target and not to the state of
  // the battle. A second death must not be reported either.
  battle->State = BattleState::Playing;
  AttackInfo* again = Hit(*user, *enemy, 10);
  EXPECT_EQ(enemy->TakeDamage(again), nullptr);
  EXPECT_EQ(battle->DeathReports(), 1);
  EXPECT_EQ(battle->AttackInfoPool.CountFree(), battle->AttackInfoPool.CountAll()) << "every record given back";
}

TEST_F(BattleTeamTest, AModifierOfZeroStopsTheChainButTheHitStillLands) {
  // The test holds the only lasting references. The team does not keep a modifier alive, as the
  // reset further down shows.
  auto first = std::make_shared<Fixed>(0.0f), second = std::make_shared<Fixed>(50.0f);
  enemy->AddHitDamageModifier(first);
  enemy->AddHitDamageModifier(second);
  events.clear();
  AttackResult* result = enemy->TakeDamage(Hit(*user, *enemy, 300));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(first->asked, 1);
  EXPECT_EQ(second->asked, 0);
  // Zero damage is still a hit: there is a result, a TakeDamage event and a redraw, with the HP
  // unchanged. A null result would mean the hit was refused.
  EXPECT_EQ(result->finalDamage, 0);
  EXPECT_FLOAT_EQ(enemy->HP(), 1000);
  EXPECT_EQ(events.back(), SkillTriggerEventType::TakeDamage);
  EXPECT_EQ(enemyHud->hpRedraws, 2) << "construction set-up and the hit";

  first.reset();  // a destroyed skill's modifier is skipped
  AttackResult* next = enemy->TakeDamage(Hit(*user, *enemy, 300));
  // With the first one gone the chain reaches the second, which turns 300 into 50.
  EXPECT_FLOAT_EQ(next->finalDamage, 50);
}

TEST_F(BattleTeamTest, HealsClampAndModifiersCanStopThem) {
  user->SetHP(950);
  const int before = userHud->hpRedraws;
  // Returns the full 100 although only 50 fitted below the maximum of 1000. Callers cannot read
  // the HP actually gained from it.
  EXPECT_FLOAT_EQ(user->TakeHeal(100), 100);
  EXPECT_FLOAT_EQ(user->HP(), 1000);
  EXPECT_EQ(userHud->hpRedraws - before, 2);

  battle->State = BattleState::Ended;
  EXPECT_EQ(user->TakeHeal(100), 0);
  battle->State = BattleState::Playing;
  auto stop = std::make_shared<HealTo>(0.0f);
  user->SetHP(500);
  user->AddHealModifier(stop);
  // A modifier that brings the heal to 0 ends it, leaving both the return value and the HP
  // untouched.
  EXPECT_EQ(user->TakeHeal(100), 0);
  EXPECT_FLOAT_EQ(user->HP(), 500);
}

TEST_F(BattleTeamTest, MaxComboAndTheFinalRatioTouchOnlyTheEnemy) {
  auto* combo = Engine::GameObject::Create("Combo")->AddComponent<ComboManager>();
  // The number of sounds sets the maximum combo, so two updates of 1 are enough to reach it.
  combo->matchSound = {1, 2};
  // Enough HP to take all the hits below without dying.
  enemy->SetHP(1e6f);
  combo->UpdateCombo({}, 1);
  combo->UpdateCombo({}, 1);
  ASSERT_TRUE(combo->IsMaxCombo());
  AttackResult* onEnemy = enemy->TakeDamage(Hit(*user, *enemy, 1000));
  // At maximum combo the enemy takes a tenth more: 1000 * 1.1 = 1100. The same hit on the user
  // stays at 1000.
  EXPECT_FLOAT_EQ(onEnemy->finalDamage, 1100);
  AttackResult* onUser = user->TakeDamage(Hit(*enemy, *user, 1000));
  EXPECT_FLOAT_EQ(onUser->finalDamage, 1000);

  BattleTeamBase::MonsterFinalDamageRatio = 0.5f;
  // Drops the combo bonus so the ratio is seen alone: 100 * 0.5 = 50, where both together would
  // give 55.
  combo->ResetComboCount();
  EXPECT_FLOAT_EQ(enemy->TakeDamage(Hit(*user, *enemy, 100))->finalDamage, 50);
  AttackInfo* skill = Hit(*user, *enemy, 100);
  // A skill hit brings its damage along, so neither the attack of 100 nor the ratio changes the
  // 70; halved it would be 35.
  skill->attackType = AttackType::Skill;
  skill->skillDamage = 70;
  EXPECT_FLOAT_EQ(enemy->TakeDamage(skill)->finalDamage, 70) << "ready-made damage keeps its value";
}

TEST_F(BattleTeamTest, NoHitsOutsideTheFightOrOnTheUserInThePrologue) {
  battle->State = BattleState::Ended;
  EXPECT_EQ(user->DoAttack(Hit(*user, *enemy, 100)), nullptr);
  battle->State = BattleState::Playing;
  // The prologue shields only the user; the enemy can still be hit, as the last hit here checks.
  BattleInfo::Instance().battleMode = VantrelPuzzle::Puzzle::BattleModeType::Prologue;
  EXPECT_EQ(user->TakeDamage(Hit(*enemy, *user, 100)), nullptr);
  EXPECT_FLOAT_EQ(user->HP(), 1000);
  EXPECT_NE(enemy->TakeDamage(Hit(*user, *enemy, 100)), nullptr);

  // A death reported after the battle ended leaves it ended.
  battle->State = BattleState::Ended;
  battle->OnCharacterDeath(enemy.get());
  EXPECT_EQ(battle->State, BattleState::Ended);
}

// Handlers run in the order they were registered, over the list as it stood when the event was
// raised. That is what allows a handler to register another while it runs.
TEST(SkillEvents, OrderSnapshotAndRemovalOfTheLastRegistration) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  auto* listener = Engine::GameObject::Create("Listener")->AddComponent<SkillTriggerEventListener>();
  std::vector<int> calls;
  SkillTriggerEventListener::Token late = 0;
  auto a = listener->RegistHandler(SkillTriggerEventType::GameStart, [&](const std::any&) {
    calls.push_back(1);
    late = listener->RegistHandler(SkillTriggerEventType::GameStart, [&](const std::any&) { calls.push_back(3); });
  });
  listener->RegistHandler(SkillTriggerEventType::GameStart, [&](const std::any& p) {
    calls.push_back(std::any_cast<int>(p));
  });
  // The payload reaches the handlers as std::any, and the second one casts it back to int. The
  // cast needs the exact type, so passing a different number type would throw.
  listener->TriggerEvent(SkillTriggerEventType::GameStart, 2);
  EXPECT_EQ(calls, (std::vector{1, 2})) << "a handler added during dispatch waits for the next event";
  listener->UnregistHandler(SkillTriggerEventType::GameStart, a);
  listener->UnregistHandler(SkillTriggerEventType::GameStart, late);
  calls.clear();
  listener->TriggerEvent(SkillTriggerEventType::GameStart, 2);
  EXPECT_EQ(calls, (std::vector{2}));

  // The exception leaves TriggerEvent, so the handler registered after this one never runs and 9
  // is not recorded.
  listener->RegistHandler(SkillTriggerEventType::Attack, [](const std::any&) { throw std::runtime_error("skill"); });
  listener->RegistHandler(SkillTriggerEventType::Attack, [&](const std::any&) { calls.push_back(9); });
  EXPECT_THROW(listener->TriggerEvent(SkillTriggerEventType::Attack), std::runtime_error);
  EXPECT_EQ(calls.back(), 2) << "the failure stops that event's dispatch";
  Engine::World::Reset();
  // The static instance must not keep pointing at a listener the world has destroyed.
  EXPECT_EQ(SkillTriggerEventListener::Instance(), nullptr);
}

TEST(ComboCounter, WindowMaximumAndItsEvents) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  // The time scale is global. It is set to 1 so that the steps below last as long as they say
  // against the combo window.
  Engine::Time::SetTimeScale(1.0f);
  auto* listener = Engine::GameObject::Create("Listener")->AddComponent<SkillTriggerEventListener>();
  auto* combo = Engine::GameObject::Create("Combo")->AddComponent<ComboManager>();
  // Three sounds make 3 the maximum combo.
  combo->matchSound = {1, 2, 3};
  std::vector<std::string> seen;
  listener->RegistHandler(SkillTriggerEventType::MaxCombo, [&](const std::any& p) {
    seen.push_back(std::any_cast<bool>(p) ? "max" : "lost");
  });
  listener->RegistHandler(SkillTriggerEventType::MaxComboContinous, [&](const std::any&) { seen.push_back("hold"); });
  std::vector<int> counts;
  combo->AddComboAction([&](int c) { counts.push_back(c); });

  Engine::World::Step(2.0f);  // past the first window
  // The trace: the 5 counts as 1 because the window has lapsed, then 1 + 1 = 2, then 2 + 4 = 6 is
  // cut to 3, and one more leaves it at 3.
  combo->UpdateCombo({}, 5);  // a lapsed window restarts at exactly 1
  combo->UpdateCombo({}, 1);
  combo->UpdateCombo({}, 4);  // clamps at 3
  combo->UpdateCombo({}, 1);
  EXPECT_EQ(counts, (std::vector{1, 2, 3, 3}));
  // Two updates end at the maximum, yet "max" is raised only once, while "hold" comes twice.
  EXPECT_EQ(seen, (std::vector<std::string>{"max", "hold", "hold"}));
  EXPECT_TRUE(combo->IsMaxCombo());
  Engine::World::Step(1.5f);
  // Time alone ends the maximum; no further update is needed for this to turn false.
  EXPECT_FALSE(combo->IsMaxCombo()) << "the window lapsed";
  combo->UpdateCombo({}, 1);
  // The next update announces the loss and starts a new count at 1.
  EXPECT_EQ(seen.back(), "lost");
  EXPECT_EQ(combo->CurrentComboCount(), 1);
  Engine::World::Reset();
}

}  // namespace
