// Whole stage battles in one process against the stand-in servers, with the
// board on auto play: a win that reports and shows its result, a loss that
// reports nothing and shows its defeat, a seed that replays the same battle,
// and the pause road of a running stage.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "PellowRecords.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/StageConditions.h"
#include "battle/staging/BattleCameraController.h"
#include "battle/testing/BattleRun.h"
#include "battle/ui/BattleWindows.h"
#include "battle/ui/UIBattleExit.h"
#include "battle/ui/UIBattleExit_Stage.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/character/CharacterBase.h"
#include "network/state/ServerDataContainer.h"
#include "platform/StandInServices.h"
#include "root/scene/VantrelLobbyScene.h"

using VantrelPuzzle::Battle::Testing::BattleLog;
using VantrelPuzzle::Battle::Testing::BattleRun;
using Outcome = VantrelPuzzle::DevTools::StageAutoRun::Outcome;
using VantrelPuzzle::Battle::BattleManager;
using VantrelPuzzle::Battle::BattleWindows;
using VantrelPuzzle::Battle::UIBattleExit;
using VantrelPuzzle::Battle::UIBattleExit_Stage;

namespace {

class StageBattleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr); }
  void TearDown() override { Engine::Log::SetQuiet(false); }

  template <typename T>
  static T* Window() {
    auto* ui = Drovane::UIManager::TryInstance();
    return ui ? ui->GetUI<T>() : nullptr;
  }
  static bool OnStagePage() {
    auto* loader = Drovane::BaseSceneManager::TryInstance();
    auto* lobby = loader && !loader->IsLoading() ? dynamic_cast<Drovane::VantrelLobbyScene*>(loader->CurrentScene.Get())
                                                 : nullptr;
    return lobby && (lobby->CurrentPage() == Drovane::LobbyPage::WorldMap_Stage ||
                     lobby->CurrentPage() == Drovane::LobbyPage::WorldMap_Stage_Chapter);
  }

  static bool Analytics(BattleRun& run, const std::string& idx, const std::string& result) {
    for (const auto& e : run.platform().analytics.events) {
      if (e.name != "log_map_result") continue;
      bool i = false, r = false;
      for (const auto& [k, v] : e.params) {
        i |= k == "idx" && v == idx;
        r |= k == "result" && v == result;
      }
      if (i && r) return true;
    }
    return false;
  }
};

TEST_F(StageBattleRunTest, AWonStageShowsItsResultAndALostOneItsDefeat) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  // In the fight the camera anchors follow the bones the sample models list:
  // the rider has all three, the monster its head and chest (shields hang there).
  int anchorsChecked = 0;
  auto anchors = [&] {
    if (anchorsChecked++) return false;
    BattleManager* battle = BattleManager::Instance();
    using VantrelPuzzle::Battle::PveTargetType;
    EXPECT_EQ(battle->battleCameraController->vcamTargets.size(), 6u);
    for (const auto& anchor : battle->battleCameraController->vcamTargets) {
      const bool rider = anchor->targetType == PveTargetType::Rider;
      auto* model = rider ? battle->userTeam->CharacterBase() : battle->enemyTeam->CharacterBase();
      Engine::Transform* bone = model->characterTransformHolder->GetTransformFirst(anchor->transformType);
      EXPECT_EQ(anchor->constraint->target.Get(), bone) << anchor->gameObject()->name();
      using VantrelPuzzle::GameItem::CHARACTER_TRANSFORM_TYPE;
      EXPECT_EQ(bone != nullptr, rider || anchor->transformType == CHARACTER_TRANSFORM_TYPE::HEAD ||
                                     anchor->transformType == CHARACTER_TRANSFORM_TYPE::CHEST)
          << anchor->gameObject()->name();
      EXPECT_EQ(anchor->Binding(), bone == nullptr) << "a missing bone keeps it trying";
      if (bone) {
        EXPECT_EQ(anchor->transform()->position(), bone->position()) << anchor->gameObject()->name();
      }
    }
    return false;
  };
  ASSERT_EQ(run.PlayStage(1, 1, anchors), Outcome::Won) << run.failure;
  EXPECT_GT(anchorsChecked, 0);
  const BattleLog& log = run.log;

  // The end report leaves in the frame of the killing hit, three values, no power.
  const int64_t death = log.FrameOf("EnemyDeath");
  ASSERT_GE(death, 0);
  EXPECT_EQ(log.FrameOf("send CGEndStageReqPacket"), death);
  EXPECT_TRUE(log.Has("ClearValueList: [1, 1, 0], StageId: 1, TotalCombatPower: 0"));
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  const PellowBase::StageData* clear = mirror->GetClearData(1);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->StageClearCount, 1);
  EXPECT_TRUE(Analytics(run, "1", "1"));

  // Slow motion for 3 s of unscaled time, then the pose with its music, then the window.
  const int64_t slow = log.FrameOf("timescale 0.1000");
  const int64_t normal = log.FrameOf("timescale 1.0000");
  ASSERT_GT(slow, death);
  EXPECT_EQ(normal - (death + 1), 192) << "the wait starts with the tween";
  EXPECT_LT(log.FrameOf("sound 600 cache 2"), log.FrameOf("BattleWinCutsceneEnd"));
  EXPECT_LE(log.FrameOf("BattleWinCutsceneEnd"), log.FrameOf("window StageResultUI"));
  EXPECT_TRUE(log.Has("dialogue 열림_스토리_결과_승리_팝업"));

  // Out through the result window to the stage page.
  std::string report;
  ASSERT_TRUE(run.ExitToLobby(1, false, &report)) << run.failure;
  EXPECT_NE(report.find("window StageResultUI, stars Star2"), std::string::npos) << report;
  EXPECT_NE(report.find("slots 1001 3001 - -, destination the stage page"), std::string::npos) << report;
  // Two stars over the battle world, the first-clear rewards, no perfect ones.
  const int64_t window = log.FrameOf("window StageResultUI");
  EXPECT_GE(log.FrameOf("result trigger Star2"), window);
  EXPECT_GE(log.FrameOf("sound 4401 "), window);
  EXPECT_LT(log.LineOf("sound 4401 "), log.LineOf("sound 4489 "));
  const std::string screenTarget =
      fmt::format("render target {}x{}, world camera draws into it", Engine::Screen::Width(), Engine::Screen::Height());
  EXPECT_GE(log.FrameOf(screenTarget), window) << log.Text();
  EXPECT_GE(log.FrameOf("SetBattleResultPose win"), window);
  EXPECT_TRUE(log.Has("result slots 1001 3001 - -"));

  // Stage 2 opened with the clear; its monster wins.
  run.log.Clear();
  ASSERT_EQ(run.PlayStage(2), Outcome::Lost) << run.failure;
  EXPECT_FALSE(run.log.Has("CGEndStageReqPacket"));
  EXPECT_TRUE(run.log.Has("UserDeath"));
  EXPECT_LT(run.log.FrameOf("sound 601 cache 2"), run.log.FrameOf("window CaptureFail"));
  EXPECT_TRUE(run.log.Has("SetBattleResultPose lose"));
  EXPECT_TRUE(Analytics(run, "2", "2"));
  ASSERT_TRUE(run.ExitToLobby(2, false, &report)) << run.failure;
  EXPECT_EQ(report, "window CaptureFail, destination the stage page");
  const int64_t defeat = run.log.FrameOf("window CaptureFail");
  EXPECT_GE(run.log.FrameOf(screenTarget), defeat) << run.log.Text();
  EXPECT_TRUE(run.log.Has("dialogue 열림_스토리_결과_패배_팝업"));
  EXPECT_GE(run.log.FrameOf("dialogue 열림_탐색_결과팝업"), defeat);

  // A second win of stage 1 has no first-clear rewards left to show; its
  // shortcut leaves for the ranch.
  run.log.Clear();
  ASSERT_EQ(run.PlayStage(1), Outcome::Won) << run.failure;
  ASSERT_TRUE(run.ExitToLobby(1, true, &report)) << run.failure;
  EXPECT_NE(report.find(", slots - - - -, destination the ranch"), std::string::npos) << report;
  // The second result window is logged as a new one wherever it was allocated.
  EXPECT_TRUE(run.log.Has("result trigger Star")) << run.log.Text();
  EXPECT_TRUE(run.log.Has("result slots - - - -")) << run.log.Text();
  EXPECT_EQ(mirror->GetClearData(1)->StageClearCount, 2);
}

TEST_F(StageBattleRunTest, OneSeedReplaysTheSameBattle) {
  for (uint64_t seed : {3u, 11u}) {
    std::string first;
    for (int pass = 0; pass < 2; ++pass) {
      BattleRun::Options options;
      options.seed = seed;
      BattleRun run(options);
      ASSERT_TRUE(run.BootToLobby()) << run.failure;
      ASSERT_NE(run.PlayStage(1), Outcome::Running) << run.failure;
      std::string text = run.log.Text();
      // The losing stage too, once the first is cleared.
      ASSERT_TRUE(run.ExitToLobby()) << run.failure;
      run.log.Clear();
      ASSERT_NE(run.PlayStage(2), Outcome::Running) << run.failure;
      text += run.log.Text();
      if (pass == 0)
        first = text;
      else
        EXPECT_EQ(text, first) << "seed " << seed;
    }
  }
}

// The pause road through a running stage: the pause button, then the back key,
// a confirmation dismissed by the back key, and a confirmed exit.
TEST_F(StageBattleRunTest, PausingAStageShowsItsRecordAndResumesOrLeavesAsAsked) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  // A first clear with stars 1 and 2, which the pause window then shows.
  ASSERT_EQ(run.PlayStage(1), Outcome::Won) << run.failure;
  ASSERT_TRUE(run.ExitToLobby()) << run.failure;
  run.log.Clear();

  auto step = [&](int frames) { run.StepUntil([] { return false; }, frames); };
  const Outcome outcome = run.PlayStage(1, 1, [&] {
    BattleManager* battle = BattleManager::Instance();
    battle->pauseButton->GetComponent<Engine::Button>()->Press();
    step(2);
    UIBattleExit_Stage* pause = Window<UIBattleExit_Stage>();
    EXPECT_NE(pause, nullptr) << "the pause button opens the stage window";
    if (!pause) return true;
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    auto* conditions = pause->stageClearCondition.Get();
    EXPECT_TRUE(conditions->star1->IsComplete());
    EXPECT_TRUE(conditions->star2->IsComplete());
    EXPECT_FALSE(conditions->star3->IsComplete());
    pause->ClickResumeGame();
    step(2);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Window<UIBattleExit_Stage>(), nullptr);
    EXPECT_FALSE(battle->GamePaused());

    // The back key pauses too; on the confirmation it only closes that.
    Engine::Input::InjectBackKey();
    step(2);
    pause = Window<UIBattleExit_Stage>();
    EXPECT_NE(pause, nullptr) << "the back key opens the stage window; input lock "
                              << Drovane::UIInputLockManager::IsLock() << ", paused " << battle->GamePaused()
                              << ", state " << static_cast<int>(battle->State);
    if (!pause) return true;
    pause->ClickExitGame();
    step(2);
    EXPECT_NE(Window<UIBattleExit>(), nullptr);
    Engine::Input::InjectBackKey();
    step(2);
    EXPECT_EQ(Window<UIBattleExit>(), nullptr);
    EXPECT_EQ(Window<UIBattleExit_Stage>(), pause);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(battle->GamePaused());
    return true;
  });
  ASSERT_EQ(outcome, Outcome::Running) << run.failure;
  UIBattleExit_Stage* pause = Window<UIBattleExit_Stage>();
  ASSERT_NE(pause, nullptr);

  // A confirmed exit leaves at full speed, without resuming the fight.
  int resumes = 0;
  BattleWindows::resumeGame = [&resumes, resume = BattleWindows::resumeGame] {
    ++resumes;
    resume();
  };
  pause->ClickExitGame();
  step(2);
  UIBattleExit* confirm = Window<UIBattleExit>();
  ASSERT_NE(confirm, nullptr);
  confirm->ClickExitGame();
  step(1);
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(run.StepUntil(OnStagePage, 64 * 30)) << "the stage page after the exit";
  EXPECT_EQ(resumes, 0);
  EXPECT_EQ(VantrelPuzzle::Network::ServerDataContainer::Instance()->GetClearData(1)->StageClearCount, 1)
      << "a stage left is not cleared";
}

}  // namespace
