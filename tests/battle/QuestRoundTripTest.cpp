// The quest roads from the client's own windows to the stand-in game server
// and back, in one booted process over the local-play seeds: the main quest,
// the achievements, the day quests with their clear-count box and the season
// pass; then the day turns and the reset brings the day quests back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "ScriptRun.h"
#include "battle/testing/BattleRun.h"
#include "devtools/LobbyScript.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "network/BaseSession.h"
#include "network/PacketDump.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"

using Engine::DateTime;
using VantrelPuzzle::Battle::Testing::BattleRun;
using VantrelPuzzle::DevTools::LobbyScript;
using VantrelPuzzle::Lobby::DotALARM_TYPE;
using VantrelPuzzle::Lobby::DotAlarmController;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

ServerDataContainer* Mirror() { return ServerDataContainer::Instance(); }

// The first main quest (done in local play) is claimed and the bar moves on.
constexpr const char* kMainQuest = R"(
wait VantrelLobbyUI
press QuestClickMainGetItem
expect GCReceiveMainQuestRewardAnsPacket
expect NotifyUpdateMainQuestPacket
wait RewardUI
back
)";

// The character tab's ready step, then the battle tab's ready steps at once.
constexpr const char* kAchievements = R"(
press OnClickAchievement
wait UIAchievement
press OnClickGetItem 0
expect GCReceiveRewardAnsPacket(3333)
expect GCNotifyUpdateAchievementDataPacket(3336)
wait RewardUI
back
press OnClickTab 1
press GetAllItemComplet
expect GCReceiveManyRewardAnsPacket(3368)
wait RewardUI
back
back
)";

// One ready day quest, the rest at once, then the first clear-count box.
constexpr const char* kDayQuests = R"(
press OnClickDayWeekQuest
wait UIDayWeekQuest
press OnClickGetItem 0
expect GCReceiveRewardAnsPacket(3333)
expect GCNotifyUpdateQuestAnsPacket(3334)
wait RewardUI
back
press GetAllItemComplet
expect GCReceiveManyRewardAnsPacket(3368)
wait RewardUI
back
press BtnClick 0
expect GCQuestCompleteReceiveRewardAnsPacket(3385)
expect GCNotifyUpdateQuestCompleteRewardAnsPacket(3388)
back
)";

// A free level reward and one pass quest.
constexpr const char* kSeasonPass = R"(
press OnClickOpenSeasonPass
wait UISeasonPass
press OnClickGetFreeReward 0
expect GCReceivePassEventRewardAnsPacket(5908)
expect GCUpdatePassEventRewardLevelListNotifyPacket(5917)
wait RewardUI
back
press OnClickOpenSeasonPassQuestPop
press OnClickGetItem 0
expect GCCompletePassEventQuestAnsPacket(5904)
expect GCUpdatePassEventQuestListNotifyPacket(5916)
wait RewardUI
back
)";

std::string Dots() {
  DotAlarmController* dots = DotAlarmController::Instance();
  if (!dots) return "no red dots";
  std::string out;
  for (auto type : {DotALARM_TYPE::퀘스트_일일퀘_성공_보상_받기_가능, DotALARM_TYPE::퀘스트_주간퀘_성공_보상1_받기_가능,
                    DotALARM_TYPE::퀘스트_주간퀘_성공_보상2_받기_가능})
    out += dots->IsAlarmActive(type) ? '1' : '0';
  return out;
}

// Day quests as the mirror holds them: "id:value[:taken]" each.
std::string DayQuests() {
  std::string out;
  if (!Mirror()->QuestRepeatList) return "none";
  for (const auto& q : *Mirror()->QuestRepeatList) {
    if (q.QuestType != PellowBase::QuestType::Day) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(q.QuestTableId) + ":" + std::to_string(q.Value) + (q.ReceiveReward ? ":taken" : "");
  }
  return out;
}

class QuestRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr); }
  void TearDown() override {
    DateTime::SetClocks(nullptr, nullptr);
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    Engine::Log::SetQuiet(false);
  }
  // Both sides read this clock: from `at`, moving with real time.
  static void StartClockAt(DateTime at) {
    const auto start = std::chrono::steady_clock::now();
    const auto clock = [at, start] {
      return at.AddSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    DateTime::SetClocks(clock, clock);
  }
  LobbyScript::Status Run(BattleRun& run, const char* source) {
    return testing_scripts::RunScript(run, source, failures, [this](const PellowBase::PacketBase& p) {
      heard.push_back(VantrelPuzzle::Network::PacketName(p));
    });
  }
  std::vector<std::string> failures;
  std::vector<std::string> heard;
};

TEST_F(QuestRoundTripTest, TheFourRoadsPayThroughTheWindowsAndTheDayResetBringsTheDayQuestsBack) {
  // Noon, so no day ends while the roads play.
  const DateTime noon = DateTime::UtcNow().Date().AddHours(12);
  StartClockAt(noon);
  BattleRun::Options options;
  options.seedLocalPlay = true;
  BattleRun run(options);
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  ASSERT_TRUE(Mirror()->MainQuestInfo);
  EXPECT_EQ(Mirror()->MainQuestInfo->QuestTableId, 101);

  ASSERT_EQ(Run(run, kMainQuest), LobbyScript::Status::Done) << ::testing::PrintToString(failures);
  ASSERT_TRUE(Mirror()->MainQuestInfo);
  EXPECT_EQ(Mirror()->MainQuestInfo->QuestTableId, 102) << "the bar moved on";

  ASSERT_EQ(Run(run, kAchievements), LobbyScript::Status::Done) << ::testing::PrintToString(failures);

  // Red dots 42-44 follow the day's clear-count boxes, ready at 1, 2 and 3
  // quests taken: the seeds have taken one.
  EXPECT_EQ(DayQuests(), "201:3 202:3:taken 203:1 204:3");
  EXPECT_EQ(Dots(), "100");
  ASSERT_EQ(Run(run, kDayQuests), LobbyScript::Status::Done) << ::testing::PrintToString(failures);
  EXPECT_EQ(DayQuests(), "201:3:taken 202:3:taken 203:1 204:3:taken") << "one claimed, the other ready one by receive-all";
  EXPECT_EQ(Dots(), "011") << "the first box taken, the second and third ready";

  ASSERT_EQ(Run(run, kSeasonPass), LobbyScript::Status::Done) << ::testing::PrintToString(failures);

  // The next UTC day, a minute in: the reset request brings the day's quests back untaken.
  StartClockAt(noon.Date().AddDays(1).AddMinutes(1));
  heard.clear();
  VantrelPuzzle::Network::BaseSession::OnPacket = [this](const char*, bool, const PellowBase::PacketBase& p) {
    heard.push_back(VantrelPuzzle::Network::PacketName(p));
  };
  Mirror()->DayWeekQuestResetPacketSend();
  ASSERT_TRUE(run.StepUntil(
      [&] {
        for (const std::string& name : heard)
          if (name.find("GCNotifyQuestListAnsPacket") != std::string::npos) return true;
        return false;
      },
      64 * 30))
      << "no quest list after the reset request";
  run.StepUntil([] { return false; }, 8);
  EXPECT_EQ(DayQuests(), "201:0 202:0 203:0 204:0");
  EXPECT_EQ(Dots(), "000") << "no box of the new day is ready";
}

}  // namespace
