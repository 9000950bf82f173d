// The battle's life (states, time control, deaths, the end), the attack
// records made from matched blocks, and stack blocks.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BaseBattleMode.h"
#include "battle/modes/BattleInfo.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "puzzle/BlockEnhancer.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleEffectObjects.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/testing/ScriptedRandom.h"
#include "skill/SkillTriggerEventListener.h"

using namespace VantrelPuzzle::Battle;
using Skill::StatData;
using Skill::StatOwnerStatType;
using VantrelPuzzle::Puzzle::BattleModeType;
using VantrelPuzzle::Puzzle::BlockEnhancer;
using VantrelPuzzle::Puzzle::BlockEnhanceType;
using VantrelPuzzle::Puzzle::MatchType;
using VantrelPuzzle::Puzzle::PuzzleBlock;

namespace {

// Counts what the manager hands its mode; can end the battle in its death event.
class CountingMode final : public BaseBattleMode {
 public:
  ENGINE_COMPONENT(CountingMode)
  Engine::Task<> Load() override { co_return; }
  // The event is recorded before the mode reacts, so the list holds the death even when the mode
  // ends the battle inside the same call. That nested PlayBattleEnd runs while the manager is
  // still handling the death.
  void OnBattleEvent(BattleEventType battleEvent, const std::any&) override {
    events.push_back(battleEvent);
    if (endOnDeath && (battleEvent == BattleEventType::EnemyDeath || battleEvent == BattleEventType::UserDeath))
      BattleManager::Instance()->PlayBattleEnd(battleEvent == BattleEventType::EnemyDeath);
  }
  // Finishes at once, so the manager's ending has no animation to wait for and the counter alone
  // tells how often it was played.
  Engine::Task<> PlayEndBattleAsync(bool) override {
    ++ends;
    co_return;
  }
  std::vector<BattleEventType> events;
  int ends = 0;
  bool endOnDeath = false;
};

// Gives a team a complete stat table: zeros for all types, then attack and maximum HP. Zero
// defence and critical rate keep expected damage equal to the attack value. Current HP is separate
// from the Hp stat and is set last to match it.
void FillStats(BattleTeamBase& team, float attack, float hp) {
  for (int t = 0; t < Skill::StatOwnerStatTypeCount; ++t)
    team.Stats().insert_or_assign(static_cast<StatOwnerStatType>(t), StatData(0));
  team.Stats().insert_or_assign(StatOwnerStatType::Attack, StatData(attack));
  team.Stats().insert_or_assign(StatOwnerStatType::Hp, StatData(hp));
  team.SetHP(hp);
}

// Builds a manager with a recording mode in a fresh world and feeds it scripted random numbers.
// Tests call Start when they want a running fight, since SetUp leaves the battle before its start.
// Some tests also call SetUp again for each case, so it must reset all it relies on without a
// TearDown in between.
class BattleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Time::SetTimeScale(1.0f);
    // BattleInfo is one shared instance, so it is replaced by a default one here and in TearDown
    // to keep settings from leaking between tests.
    BattleInfo::Instance() = BattleInfo();
    BattleInfo::Instance().battleMode = BattleModeType::Stage;
    BattleRandom::Use(&random);
    // Holds back Awake until the end of SetUp, so the manager wakes with its indicator, pause
    // button and mode already in place.
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create("Battle");
    battle = go->AddComponent<BattleManager>();
    battle->dangerIndicator = Engine::GameObject::Create("Danger");
    battle->pauseButton = Engine::GameObject::Create("Pause");
    mode = go->AddComponent<CountingMode>();
  }
  // Does by hand what loading a stage would do. The mode and stats have to be in place before
  // StartBattle, which sends the Start event to CurrentMode.
  void Start() {
    battle->CurrentMode = mode;
    battle->ModeType = BattleModeType::Stage;
    FillStats(*battle->userTeam, 100, 1000);
    FillStats(*battle->enemyTeam, 100, 1000);
    battle->StartBattle();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Time::SetTimeScale(1.0f);
    // The random source points to a member of this fixture, so it is unhooked before the fixture
    // is destroyed.
    BattleRandom::Use(nullptr);
    BattleInfo::Instance() = BattleInfo();
    Engine::Log::SetQuiet(false);
  }
  // A ready-made hit of `damage` on `target` (no formula, no roll).
  AttackResult* Hit(BattleTeamBase& from, BattleTeamBase& to, float damage) {
    // The info comes from the manager's pool and is handed over to DoAttack. The result is pooled
    // too: a caller that gets one releases it, and null means that the hit was refused.
    AttackInfo* info = battle->AttackInfoPool.Get();
    info->attacker = &from;
    info->target = &to;
    info->attackType = AttackType::Skill;
    info->skillDamage = damage;
    return from.DoAttack(info);
  }
  PuzzleBlock* Block(bool selected = false, bool cracked = false, std::shared_ptr<const BlockEnhancer> enhancer = {}) {
    auto* block = Engine::GameObject::Create("Block")->AddComponent<PuzzleBlock>();
    block->IsSelected = selected;
    block->IsCracked = cracked;
    block->Enhancer = std::move(enhancer);
    return block;
  }

  VantrelPuzzle::Puzzle::Testing::ScriptedRandom random;
  BattleManager* battle = nullptr;
  CountingMode* mode = nullptr;
};

TEST_F(BattleManagerTest, StartingGivesFullHpTheStartEventAndThePauseButton) {
  Start();
  EXPECT_EQ(battle->State, BattleState::Playing);
  EXPECT_FLOAT_EQ(battle->userTeam->HP(), 1000.0f);
  // The whole list is compared, so an extra or repeated event at the start would fail as well.
  EXPECT_EQ(mode->events, std::vector<BattleEventType>{BattleEventType::Start});
  EXPECT_TRUE(battle->pauseButton->activeSelf());
}

TEST_F(BattleManagerTest, StoppingActsOnlyInAPlayingBattleOutsideThePrologue) {
  // Before the start, in the prologue and after the end nothing changes.
  battle->StopGame();
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  Start();
  // The battle is Playing at this point, so the mode type alone is what makes StopGame do nothing.
  battle->ModeType = BattleModeType::Prologue;
  battle->StopGame();
  EXPECT_FALSE(battle->GamePaused());
  battle->ModeType = BattleModeType::Stage;

  battle->ExitBackFun();  // the back key
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(battle->GamePaused());
  // Cleared so that an event sent by the second back key would stand out.
  mode->events.clear();
  battle->ExitBackFun();  // ignored while paused
  EXPECT_TRUE(mode->events.empty());
  battle->ResumeGame();
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

  battle->SlowGame();
  // Slowing leaves a tiny non-zero time scale, so GamePaused stays false, yet the mode is still
  // told through SystemStopGame. ResumeGame undoes both this and a full stop.
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0001f);
  EXPECT_FALSE(battle->GamePaused());
  EXPECT_EQ(mode->events.back(), BattleEventType::SystemStopGame);
  battle->ResumeGame();
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

  battle->PlayBattleEnd(true);
  battle->StopGame();
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f) << "an ended battle does not pause";
}

TEST_F(BattleManagerTest, ADeathReachesTheModeOnceAndAnEndedBattleStaysEnded) {
  Start();
  AttackResult* first = Hit(*battle->userTeam, *battle->enemyTeam, 1500);
  ASSERT_NE(first, nullptr);
  battle->AttackResultPool.Release(first);
  EXPECT_EQ(mode->events.back(), BattleEventType::EnemyDeath);
  // The mode has not ended the battle, so it rests in Death, a state between Playing and Ended
  // from which a revive can still bring it back.
  EXPECT_EQ(battle->State, BattleState::Death);
  EXPECT_FALSE(battle->pauseButton->activeSelf());
  EXPECT_EQ(Hit(*battle->userTeam, *battle->enemyTeam, 10), nullptr) << "no hits once the fight stopped";

  // A mode that ends the battle in its death event keeps it ended.
  mode->events.clear();
  battle->UserRevive(500);
  EXPECT_EQ(battle->State, BattleState::Playing);
  // The enemy died above, so it needs HP again before it can die a second time: 10 HP against a
  // hit of 50.
  FillStats(*battle->enemyTeam, 100, 10);
  mode->endOnDeath = true;
  battle->AttackResultPool.Release(Hit(*battle->userTeam, *battle->enemyTeam, 50));
  // The mode ended the battle from inside the death event. The manager must not write Death over
  // Ended when that call returns.
  EXPECT_EQ(battle->State, BattleState::Ended);
  battle->PlayBattleEnd(true);
  EXPECT_EQ(mode->ends, 1) << "the end plays once";
  // A death reported after the end is ignored too, so a late hit cannot reopen a finished battle.
  battle->OnCharacterDeath(battle->userTeam.get());
  EXPECT_EQ(battle->State, BattleState::Ended);
}

TEST_F(BattleManagerTest, TheDangerWarningHasABand) {
  Start();
  struct Step {
    float hpAfter;  // of 1000
    bool heal;
    bool shown;
  };
  // The warning turns on somewhere between 12% and 9% of HP and goes off between 15% and 21%. In
  // between it keeps its last state: 120 is hidden on the way down, while 150 is still shown on
  // the way up. This stops it flickering around a single limit.
  const Step steps[] = {
      {120, false, false}, {90, false, true}, {50, false, true}, {150, true, true}, {210, true, false}};
  for (const Step& step : steps) {
    // The steps are target HP values, so the change is worked out from the current HP: 120 - 1000
    // = -880 becomes a hit of 880, and 150 - 50 = 100 a heal of 100.
    const float delta = step.hpAfter - battle->userTeam->HP();
    if (step.heal) {
      battle->userTeam->TakeHeal(delta);
    } else {
      AttackResult* r = Hit(*battle->enemyTeam, *battle->userTeam, -delta);
      if (r) battle->AttackResultPool.Release(r);
    }
    EXPECT_EQ(battle->dangerIndicator->activeSelf(), step.shown) << "at HP " << step.hpAfter;
  }
}

TEST_F(BattleManagerTest, MatchedBlocksMakeOneRecordWithTheirEnhancementsConsumed) {
  Start();
  // The same enhancer objects are shared by several blocks and cases. Using one up clears the
  // block's pointer and leaves the object itself unchanged for the next case.
  auto power = std::make_shared<BlockEnhancer>(BlockEnhanceType::Power, 0.2f);
  auto critical = std::make_shared<BlockEnhancer>(BlockEnhanceType::CriticalRateUp);
  auto ignore = std::make_shared<BlockEnhancer>(BlockEnhanceType::DefenceIgnore);
  auto heal = std::make_shared<BlockEnhancer>(BlockEnhanceType::Heal, 0.5f, StatOwnerStatType::Attack);
  struct Case {
    std::vector<PuzzleBlock*> blocks;
    float damageRate;
    bool forceCritical;
    bool defenceIgnore;
    size_t heals;
  };
  // The order of blocks matters, because the last block's rate stands. A cracked last block gives
  // 0.5, while a cracked first one leaves 1. Two enhanced blocks give 2, and a power of 0.2 on the
  // last block makes that 2 x 1.2 = 2.4. With a plain block last, the power is lost and 2 remains.
  const Case cases[] = {
      {{Block(), Block(), Block(false, true)}, 0.5f, false, false, 0},
      {{Block(false, true), Block(), Block()}, 1.0f, false, false, 0},
      {{Block(false, false, power), Block(false, false, power), Block()}, 2.0f, false, false, 0},
      {{Block(), Block(false, false, power), Block(false, false, power)}, 2.4f, false, false, 0},
      {{Block(false, false, critical), Block(false, false, ignore), Block()}, 2.0f, true, true, 0},
      {{Block(false, false, heal), Block(), Block()}, 1.0f, false, false, 1},
  };
  for (const Case& c : cases) {
    AttackInfo* info = battle->_GetAttackData(c.blocks, CharacterElementType::Fire, MatchType::Horizon);
    EXPECT_NEAR(info->damageRate, c.damageRate, 1e-5f);
    EXPECT_EQ(info->forceCritical, c.forceCritical);
    EXPECT_EQ(info->defenceIgnore, c.defenceIgnore);
    EXPECT_FLOAT_EQ(info->blockCount, 3.0f);
    EXPECT_EQ(battle->HealBlocks().size(), c.heals);
    for (PuzzleBlock* b : c.blocks) EXPECT_EQ(b->Enhancer, nullptr) << "enhancements are used up";
    battle->AttackInfoPool.Release(info);
  }
  // Reads what the last case left in the list, so the heal case has to stay at the end. The attack
  // stat is 100, and 100 x 0.5 = 50.
  EXPECT_FLOAT_EQ(battle->HealBlocks()[0].healPoint, 50.0f) << "half of the attack stat";
}

TEST_F(BattleManagerTest, TheSelectedBlockIsTheOriginElseTheFirst) {
  Start();
  PuzzleBlock* a = Block();
  // The selected block is second in the list, so picking it cannot be confused with the fallback
  // to the first one.
  PuzzleBlock* b = Block(true);
  a->SetPosition({1, 2, 0});
  b->SetPosition({3, 4, 0});
  AttackInfo* info = battle->_GetAttackData({a, b}, CharacterElementType::Ice, MatchType::Horizon);
  EXPECT_FLOAT_EQ(info->hitBlockpos.x, 3.0f);
  battle->AttackInfoPool.Release(info);
  b->IsSelected = false;
  info = battle->_GetAttackData({a, b}, CharacterElementType::Ice, MatchType::Horizon);
  EXPECT_FLOAT_EQ(info->hitBlockpos.x, 1.0f);
  battle->AttackInfoPool.Release(info);
}

// Hands out one text effect for every stack block's flying number.
class OneTextFx final : public VantrelPuzzle::Puzzle::IPuzzleFx {
 public:
  void PrepareDefaultFx() override {}
  // Ignores the requested type and keeps a pointer to the new text, so the test can read the
  // number and trigger it again later.
  Drovane::MonoBehaviourPoolObject* Spawn(VantrelPuzzle::Puzzle::PuzzleFxType) override {
    text = Engine::GameObject::Create("Text")->AddComponent<VantrelPuzzle::Puzzle::ParticleObject_UIText>();
    text->OnSpawn(nullptr);  // as a pool hands it out: it shows on its next frame
    return text;
  }
  VantrelPuzzle::Puzzle::ParticleObject_UIText* text = nullptr;
};

TEST_F(BattleManagerTest, AStackBlockTakesEffectWhenItsTextShowsOrAtOnceWithoutOne) {
  struct Case {
    const char* name;
    bool withText;
    int end;   // the fight ends: 0 not, 1 before the launch, 2 before the text's first frame
    int heal;  // 0: an attack block
    bool reportedAtLaunch;
    bool effect;  // HP changed and a non-zero amount reported
  };
  const Case cases[] = {
      {"attack with text", true, 0, 0, false, true},
      {"heal with text", true, 0, 1, false, true},
      {"attack without text", false, 0, 0, true, true},
      {"fired after the fight", true, 1, 0, false, false},
      {"fired after the fight without text", false, 1, 0, true, false},
      {"fight over before the text shows", true, 2, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case in a new world with a new battle, as earlier cases may have ended theirs or
    // changed HP.
    SetUp();
    Start();
    // Half HP leaves room for a heal to show; at full HP there would be nothing to gain.
    battle->userTeam->SetHP(500.0f);
    OneTextFx fx;
    auto* listener = Engine::GameObject::Create("Listener")->AddComponent<Skill::SkillTriggerEventListener>();
    std::vector<float> reported;
    listener->RegistHandler(Skill::SkillTriggerEventType::StackBlockUse, [&](const std::any& p) {
      // The event carries a pointer inside the any. Casting the any's address gives null for
      // another type instead of throwing, so such a payload is skipped.
      if (auto* const* param = std::any_cast<Skill::EventParam_StackBlockUse*>(&p))
        reported.push_back((*param)->damage);
    });
    std::vector<std::string> observed;
    battle->onObserve = [&](const std::string& line) { observed.push_back(line); };
    VantrelPuzzle::Puzzle::StackBlockParam param;
    // The case's 0 or 1 doubles as the block type, and the same number is expected in the observed
    // line below.
    param.type = static_cast<VantrelPuzzle::Puzzle::StackBlockType>(c.heal);
    param.AddStack(10);  // grade 2: factor 2
    if (c.withText) param.fxService = &fx;
    if (c.end == 1) battle->PlayBattleEnd(true);
    battle->LaunchStackBlock(&param, nullptr);
    // Without a text the use is reported during the launch, even when the fight is already over;
    // the amount is then 0. With a text nothing is reported yet.
    EXPECT_EQ(reported.size(), c.reportedAtLaunch ? 1u : 0u);
    if (!c.reportedAtLaunch) {
      EXPECT_FLOAT_EQ(battle->enemyTeam->HP(), 1000.0f) << "nothing lands before the number shows";
      EXPECT_FLOAT_EQ(battle->userTeam->HP(), 500.0f);
    }
    // Ends the fight between launch and first frame, so the check for a running fight has to
    // happen when the text shows and not just at launch.
    if (c.end == 2) battle->PlayBattleEnd(true);
    // The text shows on its next frame; the further steps would reveal a use that fires more than
    // once.
    for (int i = 0; i < 3; ++i) Engine::World::Step(1.0f / 64.0f);
    ASSERT_EQ(reported.size(), 1u) << "one use, once";
    const float hpChange = c.heal ? battle->userTeam->HP() - 500.0f : 1000.0f - battle->enemyTeam->HP();
    EXPECT_EQ(hpChange > 0.0f, c.effect);
    EXPECT_EQ(reported[0] > 0.0f, c.effect);
    ASSERT_FALSE(observed.empty());
    EXPECT_EQ(observed.back(), "StackBlockUse " + std::to_string(c.heal) + " " +
                                   Drovane::Utils::ToCountString(static_cast<int64_t>(std::nearbyint(reported[0]))));
    if (c.withText) {
      ASSERT_NE(fx.text, nullptr);
      // The last word of the observed line is the formatted amount, so the text and the line are
      // held to the same rounding.
      EXPECT_EQ(fx.text->text, c.effect ? observed.back().substr(observed.back().rfind(' ') + 1) : "0")
          << "the flying number shows the amount";
      fx.text->OnTextShow();  // shown again: the use is not repeated
      EXPECT_EQ(reported.size(), 1u);
    }
  }
}

TEST_F(BattleManagerTest, TheEnemysHitScalesWithTheSignalButNotWithTheFinalDamageRatio) {
  Start();
  // The ratio is static and shared by all teams, so it is set back to 1 at the end. If it were
  // applied here, the first hit would take 25 HP instead of 100.
  BattleTeamBase::MonsterFinalDamageRatio = 0.25f;
  battle->enemyTeam->MonsterData.reset();
  for (float ratio : {1.0f, 0.5f}) {
    // Refills the user so that the loss is measured from 1000 in both rounds: 100 x 1 = 100, then
    // 100 x 0.5 = 50.
    FillStats(*battle->userTeam, 100, 1000);
    random.PushInt(9999);  // no critical
    battle->OnMountAttack(ratio);
    EXPECT_FLOAT_EQ(1000.0f - battle->userTeam->HP(), 100.0f * ratio);
  }
  BattleTeamBase::MonsterFinalDamageRatio = 1.0f;
}

}  // namespace

namespace {

// The start sequence without a playable intro: the teams appear, 3 s of game
// time pass, then the fight starts; a mode that skips its intro starts at once.
class SkippingMode final : public BaseBattleMode {
 public:
  ENGINE_COMPONENT(SkippingMode)
  Engine::Task<> Load() override { co_return; }
  void OnBattleEvent(BattleEventType, const std::any&) override {}
  Engine::Task<> PlayEndBattleAsync(bool) override { co_return; }
  bool IsIntroSkipMode() const override { return skip; }
  void ProcessIntroSkip() override { ++skipped; }
  bool skip = false;
  int skipped = 0;
};

TEST_F(BattleManagerTest, WithoutAnIntroTheTeamsAppearAndTheFightStartsThreeSecondsLater) {
  for (bool skip : {false, true}) {
    SetUp();
    auto* m = battle->gameObject()->AddComponent<SkippingMode>();
    m->skip = skip;
    // The object still carries the fixture's recording mode, so the manager has to be pointed at
    // this one explicitly.
    battle->CurrentMode = m;
    FillStats(*battle->userTeam, 100, 1000);
    FillStats(*battle->enemyTeam, 100, 1000);
    std::vector<std::string> observed;
    battle->onObserve = [&](const std::string& line) { observed.push_back(line); };
    m->StartCoroutine(m->StartBattle(nullptr));
    int frames = 0;
    // The frame limit turns a sequence that never starts the fight into a failed check instead of
    // an endless loop.
    while (battle->State != BattleState::Playing && frames < 400) {
      Engine::World::Step(1.0f / 64.0f);
      ++frames;
    }
    if (skip) {
      EXPECT_EQ(m->skipped, 1);
      EXPECT_LE(frames, 2) << "no wait";
      EXPECT_EQ(observed, std::vector<std::string>{"StartBattle"});
    } else {
      // Steps of 1/64 s are exact in binary floats, so 3 s is 3 x 64 = 192 frames with no rounding
      // drift.
      EXPECT_EQ(frames, 1 + 192) << "a frame for the prepare event, then 3 s";
      EXPECT_EQ(observed, (std::vector<std::string>{"CharacterAppearance", "StartBattle"}));
    }
    // Cleans up between the two rounds. The framework calls TearDown once more after the test, so
    // running it twice in a row has to be harmless.
    TearDown();
  }
}

}  // namespace
