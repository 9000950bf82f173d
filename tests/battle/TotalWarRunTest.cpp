// Whole total-war attempts in one process against the stand-in servers: the
// fight on auto play under its 30 s limit, the report and the result window,
// the boss's HP carried to the next attempt, a kill, a day change and a
// refused report.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleMode_TotalWar.h"
#include "battle/ui/FullScreenRenderTargetUI.h"
#include "battle/testing/BattleRun.h"
#include "battle/ui/TotalWarModeUI.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::Battle::BattleInfo;
using VantrelPuzzle::Battle::BattleManager;
using VantrelPuzzle::Battle::Testing::BattleRun;
using VantrelPuzzle::DevTools::TotalWarAutoRun;

namespace {

class TotalWarRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr); }
  void TearDown() override { Engine::Log::SetQuiet(false); }

  static size_t Sent(BattleRun& run, CGPacketId id) { return run.server().ReceivedCount(static_cast<int>(id)); }
  static int64_t User() {
    auto* mirror = VantrelPuzzle::Network::ServerDataContainer::TryInstance();
    return mirror ? mirror->UserId : 0;
  }
  static std::optional<VantrelPuzzle::StandIn::Stored::TotalWar> SeasonRow(BattleRun& run) {
    return run.server().Store().Get(VantrelPuzzle::StandIn::Stored::kTotalWar, User(), 1);
  }
  // The last line of the log that holds `text`.
  static std::string LineWith(BattleRun& run, const std::string& text) {
    std::string found;
    const std::string all = run.log.Text();
    size_t start = 0;
    while (start < all.size()) {
      size_t end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      const std::string line = all.substr(start, end - start);
      if (line.find(text) != std::string::npos) found = line;
      start = end + 1;
    }
    return found;
  }
};

TEST_F(TotalWarRunTest, ATimeOutLosesReportsTheBossHPAndTimeAndTheNextAttemptMeetsThatHP) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::TryInstance();
  ASSERT_NE(mirror, nullptr);
  const int64_t heldBefore = mirror->GetItemCount(3001);
  float hpAtTimeOut = -1.0f;
  bool dangerSeen = false;
  bool introFromTemplate = false;
  std::string report, result;
  ASSERT_TRUE(run.PlayTotalWar({}, &report, &result, [&] {
    BattleManager* battle = BattleManager::Instance();
    auto* mode =
        battle ? dynamic_cast<VantrelPuzzle::Battle::BattleMode_TotalWar*>(battle->CurrentMode.Get()) : nullptr;
    if (!mode) return;
    // The intro's render target is a copy of the mode's template, never the template itself.
    if (mode->IntroRenderTarget() && mode->introRenderTarget && mode->IntroRenderTarget() != mode->introRenderTarget.Get() &&
        !mode->introRenderTarget->gameObject()->activeSelf())
      introFromTemplate = true;
    if (battle->dangerIndicator && battle->dangerIndicator->activeSelf()) dangerSeen = true;
    if (hpAtTimeOut < 0 && mode->Step == VantrelPuzzle::Battle::BattleStep::GameOver)
      hpAtTimeOut = battle->enemyTeam->HP();
  })) << run.failure;
  EXPECT_EQ(result, "time out");
  EXPECT_TRUE(dangerSeen);
  EXPECT_TRUE(introFromTemplate);
  ASSERT_GT(hpAtTimeOut, 0.0f);
  const int32_t sent = static_cast<int32_t>(hpAtTimeOut);
  EXPECT_EQ(report.rfind("total war 1: boss HP 500000 -> " + std::to_string(sent) + ", +", 0), 0u) << report;
  EXPECT_NE(report.find(", rank 1"), std::string::npos) << report;
  const std::string end = LineWith(run, "send CGEndTotalWarReqPacket");
  EXPECT_NE(end.find("RemainBossHP: " + std::to_string(sent)), std::string::npos) << end;
  // 30 s of battle time, to the frame the timer ended on.
  const size_t at = end.find("BattleElapsedTime: ");
  ASSERT_NE(at, std::string::npos);
  const int ms = std::stoi(end.substr(at + 19));
  EXPECT_GE(ms, 30000);
  EXPECT_LT(ms, 30000 + 20);
  EXPECT_TRUE(run.log.Has("dialogue 열림_총력전전투_결과창"));
  // Line order: with the reward icons already loaded both land in one frame.
  EXPECT_LT(run.log.LineOf("dialogue 열림_총력전전투_결과창"), run.log.LineOf("sound 4551"));
  auto row = SeasonRow(run);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->hp, sent);
  EXPECT_EQ(mirror->GetItemCount(3001), heldBefore + 10);  // told by 2136 before the answer

  // The next attempt meets the boss as the last one left it.
  ASSERT_TRUE(run.PlayTotalWar({}, &report)) << run.failure;
  EXPECT_EQ(report.rfind("total war 1: boss HP " + std::to_string(sent) + " -> ", 0), 0u) << report;
  EXPECT_EQ(BattleInfo::Instance().totalWarRemainBossHP, sent);
  EXPECT_EQ(Sent(run, CGPacketId::CG_EndTotalWarReqPacketId), 2u);
}

TEST_F(TotalWarRunTest, TheBossFallingWinsWithTheKillBonus) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  std::string report, result;
  bool cut = false;
  ASSERT_TRUE(run.PlayTotalWar({}, &report, &result, [&] {
    BattleManager* battle = BattleManager::Instance();
    if (cut || !battle || battle->State != VantrelPuzzle::Battle::BattleState::Playing || !battle->enemyTeam) return;
    battle->enemyTeam->SetHP(1.0f);
    cut = true;
  })) << run.failure;
  EXPECT_EQ(result, "boss down");
  // The whole HP taken (1000), the kill (500) and the time bonus (100 - 10 per second, at most 100).
  EXPECT_EQ(report.rfind("total war 1: boss HP 500000 -> 0, +", 0), 0u) << report;
  const size_t plus = report.find(", +");
  const int points = std::stoi(report.substr(plus + 3));
  EXPECT_GE(points, 1500);
  EXPECT_LE(points, 1600);
  // A beaten boss comes back whole.
  ASSERT_TRUE(run.PlayTotalWar({}, &report)) << run.failure;
  EXPECT_EQ(report.rfind("total war 1: boss HP 500000 -> ", 0), 0u) << report;
}

TEST_F(TotalWarRunTest, ABattleEndingOnAnotherDaySendsNothingAndLeavesForTheTotalWarScreen) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  std::string report;
  bool moved = false;
  ASSERT_TRUE(run.PlayTotalWar({}, &report, nullptr, [&] {
    if (moved || !BattleManager::Instance() ||
        BattleManager::Instance()->State != VantrelPuzzle::Battle::BattleState::Playing)
      return;
    // The server's start a day back: the end falls on another UTC date.
    auto& info = BattleInfo::Instance();
    info.battleStartTime =
        Engine::DateTime(info.battleStartTime.Ticks() - Engine::TimeSpan::TicksPerDay, Engine::DateTimeKind::Utc);
    moved = true;
  })) << run.failure;
  EXPECT_EQ(report, "total war 1: the day changed");
  EXPECT_EQ(Sent(run, CGPacketId::CG_EndTotalWarReqPacketId), 0u);
  EXPECT_TRUE(run.log.Has("window UIMessageBox")) << run.log.Text();
}

TEST_F(TotalWarRunTest, ARefusedReportShowsTheWindowWithoutServerValuesAndStillLeaves) {
  BattleRun run;
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  run.server().Store().Put(VantrelPuzzle::StandIn::Stored::kScriptedErrors, User(),
                           static_cast<int64_t>(CGPacketId::CG_EndTotalWarReqPacketId),
                           {.code = static_cast<int64_t>(PellowBase::ContentsErrorCode::UNUSUAL_PLAY)});
  std::string report;
  ASSERT_TRUE(run.PlayTotalWar({}, &report)) << run.failure;
  EXPECT_NE(report.find(", refused"), std::string::npos) << report;
  EXPECT_FALSE(run.log.Has("sound 4551"));
  // Nothing stored: the attempt stays open.
  auto row = SeasonRow(run);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->open, 1);
}

}  // namespace
