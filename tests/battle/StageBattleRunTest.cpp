// Whole stage battles in one process against the stand-in servers, with the
// board on auto play: a win that reports and shows its result, a loss that
// reports nothing, and a seed that replays the same battle.
#include <gtest/gtest.h>

#include <string>

#include "battle/testing/BattleRun.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"
#include "platform/StandInServices.h"

using VantrelPuzzle::Battle::Testing::BattleLog;
using VantrelPuzzle::Battle::Testing::BattleRun;
using Outcome = VantrelPuzzle::DevTools::StageAutoRun::Outcome;

namespace {

class StageBattleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr); }
  void TearDown() override { Engine::Log::SetQuiet(false); }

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

TEST_F(StageBattleRunTest, AWonStageReportsItsStarsAndALostOneReportsNothing) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  ASSERT_EQ(run.PlayStage(1), Outcome::Won) << run.failure;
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

  // Stage 2 opened with the clear; its monster wins.
  run.log.Clear();
  ASSERT_EQ(run.PlayStage(2), Outcome::Lost) << run.failure;
  EXPECT_FALSE(run.log.Has("CGEndStageReqPacket"));
  EXPECT_TRUE(run.log.Has("UserDeath"));
  EXPECT_LT(run.log.FrameOf("sound 601 cache 2"), run.log.FrameOf("window CaptureFail"));
  EXPECT_TRUE(run.log.Has("SetBattleResultPose lose"));
  EXPECT_TRUE(Analytics(run, "2", "2"));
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

}  // namespace
