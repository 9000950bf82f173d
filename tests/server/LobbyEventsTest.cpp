// The lobby's requests on the stand-in over loopback: ranking pages and the
// own row, another player's heroes, attendance claims and days, the main
// quest's claim and its next step, mail, and refused administrator commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterRows.h"
#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using PellowBase::RankingType;

constexpr const char* kDays =
    R"({"datas": [{"Id": 1, "AttendanceGroupId": 1, "AttendanceDay": 1, "RewardItemId": 1001, "RewardItemCount": 500},
                  {"Id": 2, "AttendanceGroupId": 1, "AttendanceDay": 2, "RewardItemId": 3001, "RewardItemCount": 7}]})";
constexpr const char* kQuests =
    R"({"datas": [{"Id": 101, "NextId": 102, "CompleteCount": 1, "RewardId": 1001, "RewardCount": 100},
                  {"Id": 102, "NextId": 0, "CompleteCount": 2, "RewardId": 1002, "RewardCount": 3},
                  {"Id": 111, "NextId": 0, "CompleteCount": 1, "RewardId": 1003, "RewardCount": 1}]})";
constexpr const char* kMainQuests =
    R"({"mainQuestDatas": [{"Id": 1, "QuestTableId": 101, "NextId": 2}, {"Id": 2, "QuestTableId": 111, "NextId": 0}]})";

class LobbyEventsTest : public ServerFixture {
 protected:
  void Start(int pageSize = 20, bool admin = false) {
    WriteAssets("lobby-events",
                {{"EventAttendanceTable.json", kDays},
                 {"QuestTable.json", kQuests},
                 {"MainQuestTable.json", kMainQuests},
                 {"ItemTable.json", R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 3001, "Type": 6}]})"}});
    ServerOptions options{0, 0};
    options.assetsPath = assets.string();
    options.rankingPageSize = pageSize;
    options.adminCommands = admin;
    server = std::make_unique<StandInServer>(options);
    server->Start();
  }
  // Another account, not logged in, with its best stage and total-war score.
  int64_t Ranked(const std::string& name, int32_t bestStage, int64_t score) {
    const int64_t id = server->Store().FindOrCreate(0, "ranked-" + name, 0).UserId;
    server->Store().SetName(id, name);
    for (int32_t s = 1; s <= bestStage; ++s) server->Store().Put(Stored::kStages, id, s, {1, {1, 1, 1}});
    if (score > 0) server->Store().Put(Stored::kTotalWarScores, id, score, {});
    return id;
  }
  template <class Answer>
  Answer Ask(GameLink& link, const PellowBase::PacketBase& req, std::vector<PacketPtr>* before = nullptr) {
    link.Send(req);
    auto got = link.Until(Answer::kId);
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(Answer::kId);
      return Answer{};
    }
    Answer out = dynamic_cast<Answer&>(*got.back());
    if (before) {
      got.pop_back();
      *before = std::move(got);
    }
    return out;
  }
  CG::GCRankListAnsPacket Page(GameLink& link, RankingType type, int32_t page) {
    CG::CGRankListReqPacket req;
    req.Type = type;
    req.Page = page;
    return Ask<CG::GCRankListAnsPacket>(link, req);
  }
  static std::vector<std::string> Names(const CG::GCRankListAnsPacket& ans) {
    std::vector<std::string> out;
    for (const auto& r : ans.RankingDataList)
      out.push_back(std::to_string(r.Rank) + " " + (r.UserData ? r.UserData->Name.value_or("") : "?") + " " +
                    std::to_string(r.Point));
    return out;
  }
  // The attendance events of the first data step.
  std::vector<PellowBase::EventAttendanceData> StepOneAttendance(GameLink& link) {
    CG::CGGameDataAfterLoginReqPacket req;
    req.Step = PellowBase::DataRequestStep::Step1;
    link.Send(req);
    auto got = link.Until(CGPacketId::GC_RequestAnsPacketId);
    EXPECT_FALSE(got.empty());
    if (got.empty()) return {};
    for (auto& p : dynamic_cast<CG::GCRequestAnsPacket&>(*got.back()).ResultList)
      if (auto* a = dynamic_cast<CG::GCEventAttendanceInfoAnsPacket*>(p.get())) return a->AttendanceDatas;
    ADD_FAILURE() << "no attendance in step 1";
    return {};
  }
  CG::GCEventAttendanceCompleteAnsPacket Claim(GameLink& link, int32_t group) {
    CG::CGEventAttendanceCompleteReqPacket req;
    req.AttendanceGroupId = group;
    return Ask<CG::GCEventAttendanceCompleteAnsPacket>(link, req);
  }
};

TEST_F(LobbyEventsTest, RankingsPageByBestStageAndScoreUntilTheEnd) {
  Start(2);
  Ranked("Ana", 5, 300);
  Ranked("Bo", 9, 100);
  Ranked("Cy", 2, 900);
  auto link = Login("me");

  auto first = Page(*link, RankingType::Stage, 0);
  EXPECT_EQ(first.Type, RankingType::Stage);
  EXPECT_EQ(Names(first), (std::vector<std::string>{"1 Bo 9", "2 Ana 5"})) << "Point holds the best cleared stage";
  EXPECT_FALSE(first.End);
  auto second = Page(*link, RankingType::Stage, 1);
  EXPECT_EQ(Names(second), (std::vector<std::string>{"3 Cy 2"}));
  EXPECT_TRUE(second.End);
  ASSERT_FALSE(second.RankingDataList.empty());
  EXPECT_NE(dynamic_cast<const PellowBase::StageRankData*>(second.RankingDataList[0].UserData.get()), nullptr);

  auto war = Page(*link, RankingType::TotalWar, 0);
  EXPECT_EQ(Names(war), (std::vector<std::string>{"1 Cy 900", "2 Ana 300"}));
  ASSERT_FALSE(war.RankingDataList.empty());
  EXPECT_NE(dynamic_cast<const PellowBase::TotalWarRankData*>(war.RankingDataList[0].UserData.get()), nullptr);

  CG::CGRankListReqPacket bad;
  bad.Type = RankingType::None;
  EXPECT_EQ(Ask<CG::GCRankListAnsPacket>(*link, bad).ErrorCode, ContentsErrorCode::COMMON_INVALID_VALUE);
}

TEST_F(LobbyEventsTest, TheOwnRowIsTheRankedRecordOrAnEmptyOne) {
  Start();
  Ranked("Ana", 5, 300);
  auto link = Login("me");
  CG::CGMyRankReqPacket mine;
  mine.Type = RankingType::Stage;
  auto none = Ask<CG::GCMyRankAnsPacket>(*link, mine);
  ASSERT_TRUE(none.MyRankingData);
  EXPECT_EQ(none.MyRankingData->UserData.get(), nullptr) << "not ranked: an empty record";

  server->Store().Put(Stored::kStages, user, 3, {1, {1, 0, 0}});
  auto ranked = Ask<CG::GCMyRankAnsPacket>(*link, mine);
  ASSERT_TRUE(ranked.MyRankingData && ranked.MyRankingData->UserData);
  EXPECT_EQ(ranked.MyRankingData->Rank, 2);
  EXPECT_EQ(ranked.MyRankingData->Point, 3);
  EXPECT_EQ(ranked.MyRankingData->UserId, user);
}

TEST_F(LobbyEventsTest, ARankedPlayersDetailCarriesHeroGearAndLevelAndAnUnknownOneIsRefused) {
  Start();
  const int64_t ana = Ranked("Ana", 5, 300);
  PutText(server->Store(), Stored::kHeroes, ana, 1, "1|1:7|1:2|");
  PutText(server->Store(), Stored::kEquipment, ana, 7, "1 0 0 0");
  PutText(server->Store(), Stored::kMounts, ana, 2, "1 1 0 1");
  auto link = Login("me");
  CG::CGRankDetailInfoReqPacket req;
  req.UserId = ana;
  req.RankingType = RankingType::Stage;
  auto ans = Ask<CG::GCRankDetailInfoAnsPacket>(*link, req);
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(ans.RankingDetailInfoData && ans.RankingDetailInfoData->HeroData);
  const auto& detail = *ans.RankingDetailInfoData;
  EXPECT_EQ(detail.HeroData->HeroTableId, 1);
  EXPECT_EQ(detail.HeroData->EquipmentMap.at(PellowBase::EquipmentSlotType::Hair), 7);
  EXPECT_EQ(detail.HeroLevel, 1);
  ASSERT_EQ(detail.EquipmentDataList.size(), 1u);
  EXPECT_EQ(detail.EquipmentDataList[0].TableId, 7);
  ASSERT_EQ(detail.MountDataList.size(), 1u);

  req.UserId = 987654;
  EXPECT_EQ(Ask<CG::GCRankDetailInfoAnsPacket>(*link, req).ErrorCode, ContentsErrorCode::COMMON_TARGET_NOT_EXISTS);
}

TEST_F(LobbyEventsTest, AttendanceGivesTheReachedDaysRewardOnceAndMovesOnAtTheNextServerDay) {
  Start();
  auto link = Login("me");
  const int64_t today = Engine::DateTime::UtcNow().ToUnixSeconds() / 86400;
  server->Store().Put(Stored::kAttendance, user, 1, {1, 0, 0, 1, today});
  auto events = StepOneAttendance(*link);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].AttendanceDay, 1);
  EXPECT_FALSE(events[0].RewardComplete);

  // The reward lands in the stored amounts, whichever family its kind keeps.
  auto stored = [&](int32_t id) {
    int64_t sum = 0;
    for (const char* family : {"assets", "items"}) sum += GetAmount(server->Store(), user, family, id).value_or(0);
    return sum;
  };
  const int64_t goldBefore = stored(1001);
  auto first = Claim(*link, 1);
  EXPECT_EQ(first.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(stored(1001), goldBefore + 500);
  ASSERT_TRUE(first.RewardItem && first.CompleteAttendance);
  EXPECT_EQ(first.RewardItem->ItemTableId, 1001);
  EXPECT_EQ(first.RewardItem->ItemAmount, 500);
  EXPECT_TRUE(first.CompleteAttendance->RewardComplete);
  EXPECT_EQ(Claim(*link, 1).ErrorCode, ContentsErrorCode::ALREADY_RECV_OPERATION_EVENT_REWARD);
  EXPECT_EQ(stored(1001), goldBefore + 500);  // a refused claim stores nothing
  EXPECT_EQ(Claim(*link, 9).ErrorCode, ContentsErrorCode::COMMON_INVALID_TABLE_ID);

  // The same day again: no advance. A day later: day 2, open.
  EXPECT_TRUE(StepOneAttendance(*link)[0].RewardComplete);
  server->Store().Put(Stored::kAttendance, user, 1, {1, 1, 0, 1, today - 1});
  auto next = StepOneAttendance(*link);
  EXPECT_EQ(next[0].AttendanceDay, 2);
  EXPECT_FALSE(next[0].RewardComplete);
  auto second = Claim(*link, 1);
  ASSERT_TRUE(second.RewardItem);
  EXPECT_EQ(second.RewardItem->ItemTableId, 3001);
}

TEST_F(LobbyEventsTest, TheMainQuestClaimNeedsAReadyQuestAndPushesTheNextStep) {
  Start();
  auto link = Login("me");
  auto claim = [&](int32_t main, int32_t quest, std::vector<PacketPtr>* after) {
    CG::CGReceiveMainQuestRewardReqPacket req;
    req.MainQuestTableId = main;
    req.QuestTableId = quest;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_ReceiveMainQuestRewardAnsPacketId);
    EXPECT_FALSE(got.empty());
    auto ans = got.empty() ? CG::GCReceiveMainQuestRewardAnsPacket{}
                           : dynamic_cast<CG::GCReceiveMainQuestRewardAnsPacket&>(*got.back());
    if (after && ans.ErrorCode == ContentsErrorCode::SUCCESS)
      *after = link->Until(CGPacketId::GC_NotifyUpdateMainQuestPacketId);
    return ans;
  };
  server->Store().Put(Stored::kMainQuest, user, 0, {.main = 1, .quest = 101, .value = 0});
  EXPECT_EQ(claim(1, 101, nullptr).ErrorCode, ContentsErrorCode::FAIL_CHECK_QUEST_DATA) << "not ready";
  server->Store().Put(Stored::kMainQuest, user, 0, {.main = 1, .quest = 101, .value = 1});
  EXPECT_EQ(claim(1, 102, nullptr).ErrorCode, ContentsErrorCode::FAIL_CHECK_QUEST_DATA) << "not the current quest";

  struct Case {
    int32_t main, quest;
    int32_t rewardId;
    int32_t nextMain, nextQuest;
    bool last;
  };
  const Case cases[] = {
      {1, 101, 1001, 1, 102, false},  // the quest's next step
      {1, 102, 1002, 2, 111, false},  // the next main quest's first
      {2, 111, 1003, 2, 111, true},   // the final step stays, marked last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quest);
    const int64_t goal = c.quest == 102 ? 2 : 1;
    server->Store().Put(Stored::kMainQuest, user, 0, {.main = c.main, .quest = c.quest, .value = goal});
    std::vector<PacketPtr> after;
    auto ans = claim(c.main, c.quest, &after);
    EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
    ASSERT_EQ(ans.RewardItems.size(), 1u);
    EXPECT_EQ(ans.RewardItems[0].ItemTableId, c.rewardId);
    ASSERT_FALSE(after.empty());
    auto& notify = dynamic_cast<CG::GCNotifyUpdateMainQuestPacket&>(*after.back());
    ASSERT_TRUE(notify.MainQuestData);
    EXPECT_EQ(notify.MainQuestData->MainQuestTableId, c.nextMain);
    EXPECT_EQ(notify.MainQuestData->QuestTableId, c.nextQuest);
    EXPECT_EQ(notify.MainQuestData->IsLastStep, c.last);
  }
  EXPECT_EQ(claim(2, 111, nullptr).ErrorCode, ContentsErrorCode::FAIL_CHECK_QUEST_DATA) << "the last step is done";
  // Each granted claim was stored once; the refused ones added nothing.
  EXPECT_EQ(AmountRow(server->Store(), user, "assets", 1001).value_or(""), "100");
  EXPECT_EQ(AmountRow(server->Store(), user, "items", 1002).value_or(""), "3");
  EXPECT_EQ(AmountRow(server->Store(), user, "items", 1003).value_or(""), "1");
}

TEST_F(LobbyEventsTest, MailListsTheAccountsRowsAndAdminCommandsAreRefused) {
  Start();
  auto link = Login("me");
  EXPECT_TRUE(Ask<CG::GCLoadMailAnsPacket>(*link, CG::CGLoadMailReqPacket{}).MailList.empty()) << "none by default";
  server->Store().Put(Stored::kMail, user, 5, {1, 0, 100'000, 0, 1, {1001}, {20}});
  auto mail = Ask<CG::GCLoadMailAnsPacket>(*link, CG::CGLoadMailReqPacket{});
  ASSERT_EQ(mail.MailList.size(), 1u);
  EXPECT_EQ(mail.MailList[0].MailId, 5);
  EXPECT_EQ(mail.TotalMailCount, 1);
  ASSERT_EQ(mail.MailList[0].ItemList.size(), 1u);

  CG::CGAdminCommandReqPacket admin;
  admin.Command = "resetallbuilding";
  EXPECT_EQ(Ask<CG::GCAdminCommandAnsPacket>(*link, admin).ErrorCode, ContentsErrorCode::ADMIN_COMMAND_NOT_AVAILABLE);
}

TEST_F(LobbyEventsTest, LocalPlaySeedsNamedPlayersOnceAndEachAccountAnEvent) {
  WriteAssets("lobby-seed", {{"EventAttendanceTable.json", kDays}});
  ServerOptions options{0, 0};
  options.assetsPath = assets.string();
  options.dbPath = (assets / "players.sqlite").string();
  options.seedLocalPlay = true;
  size_t seeded = 0;
  {
    StandInServer first(options);
    seeded = first.Store().RankByHighestKey(Stored::kStages, 0, 100).size();
  }
  EXPECT_GE(seeded, 5u);
  server = std::make_unique<StandInServer>(options);
  server->Start();
  EXPECT_EQ(server->Store().RankByHighestKey(Stored::kStages, 0, 100).size(), seeded) << "seeded once per store";
  auto link = Login("me");
  auto events = StepOneAttendance(*link);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].AttendanceDay, 1);
  EXPECT_FALSE(events[0].RewardComplete);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
