// The prologue's two-step animation: step 1's end pauses and hands over,
// step 2's end ends the boot's prologue step and removes the prologue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleModeTemplates.h"
#include "battle/modes/BattleMode_Prologue.h"
#include "battle/modes/ProloguePlayer.h"
#include "battle/ui/CageSelect.h"
#include "battle/ui/PuzzleUIManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "gameui/common/StatData.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::Puzzle::BattleModeType;

namespace {

// Runs the prologue at two levels: ProloguePlayer alone, stepped through its animation, and
// BattleMode_Prologue attached to a hand-built BattleManager. The player reports the end of step 1
// through its pause callback, while the end of the prologue travels through the static
// BattleMode_Prologue::prologueState to an IPrologueStep, here a counter. That state, the
// OnPresent hook and the BattleInfo instance are shared by all tests in the process, so they are
// put back once a test that uses them is over.
constexpr float Frame = 1.0f / 64;

// Counts the ends the prologue reports to the boot step.
struct CountingStep final : IPrologueStep {
  void EndPrologue() override { ++ends; }
  int ends = 0;
};

class ProloguePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    // The kind has to be known before a test instantiates "Prologue", or the new object would lack
    // the player component.
    ProloguePlayer::RegisterTemplateKind();
    Engine::AssetCatalog::Find("Prologue");
  }
  void TearDown() override {
    // The state is static and outlives the fixture, so a step left here would be visible to the
    // next test.
    BattleMode_Prologue::prologueState.reset();
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Log::SetQuiet(false);
  }
  static void Steps(int n) {
    // Time advances in single frames, so animation events and callbacks fire in the order they
    // would in play; 64 steps make one second.
    for (int i = 0; i < n; ++i) Engine::World::Step(Frame);
  }
};

TEST_F(ProloguePlayerTest, StepOnePausesAndHandsOverThenStepTwoEndsThePrologue) {
  Engine::GameObject* go = Engine::GameObject::Instantiate("Prologue");
  ASSERT_NE(go, nullptr);
  auto* player = go->GetComponent<ProloguePlayer>();
  ASSERT_NE(player, nullptr);
  // The prologue destroys itself after step 2, which leaves the raw pointer dangling. The Ref
  // turns false instead, so it is what gets checked at the end.
  const Engine::Ref<ProloguePlayer> held(player);
  int pauses = 0;
  auto step = std::make_shared<CountingStep>();
  std::vector<std::string> presented;
  ProloguePlayer::OnPresent() = [&](const std::string& line) { presented.push_back(line); };
  player->SetPauseCallback([&] { ++pauses; });
  BattleMode_Prologue::prologueState = step;
  player->EnableSkipButton();
  player->PlayStep1();
  // Three seconds bring no pause and two more bring exactly one, so step 1 ends somewhere between
  // 3 s and 5 s.
  Steps(64 * 3);
  EXPECT_EQ(pauses, 0);
  Steps(64 * 2);
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(player->skipButton->activeSelf());
  EXPECT_EQ(player->_animator->currentStateName(), "pause");
  // Five more seconds in the pause state must not fire the callback again; the animation waits
  // there until PlayStep2.
  Steps(64 * 5);
  EXPECT_EQ(pauses, 1) << "the pause holds";
  player->PlayStep2();
  Steps(64 * 4);
  EXPECT_EQ(step->ends, 1);
  EXPECT_FALSE(held) << "the prologue removes itself";
  EXPECT_EQ(presented,
            (std::vector<std::string>{"prologue step 1", "prologue pause", "prologue step 2", "prologue end"}));
  // The hook holds a reference to the local vector, so it has to be dropped before the vector goes
  // out of scope.
  ProloguePlayer::OnPresent() = nullptr;
}

}  // namespace

TEST_F(ProloguePlayerTest, TheAnimatedChildsPauseEventEndsStepOne) {
  Engine::GameObject* go = Engine::GameObject::Instantiate("Prologue");
  ASSERT_NE(go, nullptr);
  auto* player = go->GetComponent<ProloguePlayer>();
  auto handlers = go->GetComponentsInChildren<PrologueAnimationEventHandler>(true);
  ASSERT_EQ(handlers.size(), 1u);
  PrologueAnimationEventHandler* handler = handlers[0];
  EXPECT_EQ(handler->_prologuePlayer.Get(), player);
  EXPECT_EQ(handler->Animator(), player->_animator.Get()) << "the handler's own animator drives the prologue";
  int pauses = 0;
  player->SetPauseCallback([&] { ++pauses; });
  player->EnableSkipButton();
  player->PlayStep1();
  // Four frames are far short of the animation's own pause, which comes after more than 3 s, so
  // the one pause counted below can come only from the handler.
  Steps(4);
  handler->PauseAnimation();
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(player->skipButton->activeSelf());
}

namespace {

// The prologue mode on a bare battle: no board, no server, no windows.
class PrologueModeTest : public ProloguePlayerTest {
 protected:
  // Wires the battle by hand instead of running InitBattle, so CurrentMode and ModeType have to be
  // set here. The defer guard lives to the end of the function, so the components wake with their
  // fields already filled.
  void SetUp() override {
    ProloguePlayerTest::SetUp();
    BattleInfo::Instance() = BattleInfo();
    BattleInfo::Instance().battleMode = VantrelPuzzle::Puzzle::BattleModeType::Prologue;
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create("Battle");
    battle = go->AddComponent<BattleManager>();
    battle->dangerIndicator = Engine::GameObject::Create("Danger");
    battle->pauseButton = Engine::GameObject::Create("Pause");
    mode = go->AddComponent<BattleMode_Prologue>();
    battle->CurrentMode = mode;
    battle->ModeType = BattleModeType::Prologue;
  }
  void TearDown() override {
    // Cleared here because tests of this fixture install hooks that capture their own locals and
    // leave the clearing to TearDown.
    ProloguePlayer::OnPresent() = nullptr;
    BattleInfo::Instance() = BattleInfo();
    ProloguePlayerTest::TearDown();
  }
  void StartFight() {
    for (BattleTeamBase* team : {static_cast<BattleTeamBase*>(battle->userTeam.get()),
                                 static_cast<BattleTeamBase*>(battle->enemyTeam.get())}) {
      // Every stat gets an entry with value zero for both teams. Hp is written after the loop,
      // since the loop would otherwise set it back to zero.
      for (int t = 0; t < Skill::StatOwnerStatTypeCount; ++t)
        team->Stats().insert_or_assign(static_cast<Skill::StatOwnerStatType>(t), Skill::StatData(0));
      team->Stats().insert_or_assign(Skill::StatOwnerStatType::Hp, Skill::StatData(1000));
    }
    battle->StartBattle();
  }
  // The prologue loaded and its first step over: the fight shows.
  ProloguePlayer* LoadAndPause() {
    auto init = mode->InitPrologueData();
    Steps(4);
    ProloguePlayer* player = mode->Prologue();
    // Ends step 1 directly instead of stepping through its seconds of animation. The player may be
    // null if the load did not arrive, so callers check the result.
    if (player) player->EndStep1();
    return player;
  }

  BattleManager* battle = nullptr;
  BattleMode_Prologue* mode = nullptr;
};

}  // namespace

TEST_F(PrologueModeTest, TheRiderCannotFallAndThePauseButtonStopsNothing) {
  StartFight();
  ASSERT_EQ(battle->State, BattleState::Playing);
  // Two falls in a row show that the revival is not used up by the first; HP returns to 1000, the
  // value StartFight gave the Hp stat.
  for (int fall = 1; fall <= 2; ++fall) {
    battle->userTeam->SetHP(0);
    battle->OnCharacterDeath(battle->userTeam.get());
    EXPECT_FLOAT_EQ(battle->userTeam->HP(), 1000.0f) << "fall " << fall << ": the HP is refilled at once";
    Steps(1);
    EXPECT_EQ(battle->State, BattleState::Playing) << "fall " << fall;
    EXPECT_TRUE(battle->pauseButton->activeSelf()) << "fall " << fall << ": the revival shows it as in any battle";
  }
  battle->StopGame();
  battle->ExitBackFun();
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "nothing stops a prologue battle";
  EXPECT_FALSE(battle->GamePaused());
}

TEST_F(PrologueModeTest, OnlyTheFirstCagePickAfterTheFirstStepPlaysTheSecondStep) {
  std::vector<std::string> presented;
  ProloguePlayer::OnPresent() = [&](const std::string& line) { presented.push_back(line); };
  Engine::GameObject* puzzlePause = nullptr;
  {
    // The inner scope ends the deferral before the prologue loads, so the puzzle screen is awake
    // and knows its pause button by the time the mode hides it.
    Engine::DeferAwake defer;
    auto* puzzleUI = Engine::GameObject::Create("PuzzleUI")->AddComponent<PuzzleUIManager>();
    puzzlePause = Engine::GameObject::Create("PuzzlePause");
    puzzleUI->buttonPause = puzzlePause;
  }
  ProloguePlayer* player = LoadAndPause();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(BattleInfo::Instance().monsterId, mode->monsterId);
  EXPECT_FALSE(puzzlePause->activeSelf()) << "the puzzle screen's pause button goes";
  EXPECT_FALSE(mode->PrologueShown()) << "the first step's pause shows the battle";
  const VantrelPuzzle::InGameUI::CageInfo cage{};
  mode->_SelectCage(cage);
  EXPECT_TRUE(mode->PrologueShown());
  // Two further picks add no line: "prologue step 2" appears once in the list compared below.
  mode->_SelectCage(cage);
  mode->_SelectCage(cage);
  EXPECT_EQ(presented, (std::vector<std::string>{"prologue step 1", "prologue pause", "prologue step 2"}))
      << "later picks play nothing";
}

TEST_F(PrologueModeTest, TheEndReachesTheBootStepOnlyWhileItsStateLasts) {
  struct Case {
    const char* what;
    bool stepStillThere;
    int ends;
  };
  for (const Case& c : {Case{"the step waits", true, 1}, Case{"the step has left", false, 0}}) {
    auto step = std::make_shared<CountingStep>();
    auto entry = std::make_shared<int>(0);
    // The aliasing constructor points at the step but shares ownership with entry. Resetting entry
    // therefore expires the state while the step itself stays alive, so its counter can still be
    // read.
    BattleMode_Prologue::prologueState = std::shared_ptr<IPrologueStep>(entry, step.get());
    if (!c.stepStillThere) entry.reset();
    BattleMode_Prologue::EndPrologueStep();
    // The second call shows that the end is reported once: the waiting step counts 1, not 2.
    BattleMode_Prologue::EndPrologueStep();
    EXPECT_EQ(step->ends, c.ends) << c.what;
  }
}

TEST_F(PrologueModeTest, ThePrologueBecomesTheCurrentModeOnlyOnceItsDataIsLoaded) {
  BattleModeTemplates::RegisterKind();
  // SetUp installed a mode already; without clearing it the loop would find that one on its first
  // pass instead of the one InitBattle creates.
  battle->CurrentMode = nullptr;
  battle->prologueModeAsset = "BattleMode_Prologue";
  Engine::Coroutine init = battle->StartCoroutine(battle->InitBattle(BattleModeType::Prologue, 0));
  bool sawMode = false;
  // The bound of 40 frames lets a coroutine that never finishes fail the test instead of hanging
  // it.
  for (int i = 0; i < 40 && init.IsRunning(); ++i) {
    Steps(1);
    auto* current = dynamic_cast<BattleMode_Prologue*>(battle->CurrentMode.Get());
    if (!current) continue;
    sawMode = true;
    EXPECT_NE(current->Prologue(), nullptr) << "frame " << i << ": the mode is current before its prologue loaded";
  }
  // Without this check the test would pass even if no mode ever became current, since the loop
  // would then have compared nothing.
  EXPECT_TRUE(sawMode);
}
