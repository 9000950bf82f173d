// Day, week and achievement quest claims on the stand-in (3331 -> 3333,
// 3367 -> 3368) over loopback: completion from the account's count, the
// quest row's reward granted once, refusals grant nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "QuestRows.h"
#include "ServerFixture.h"
#include "engine/core/DateTime.h"
#include "server/QuestClaims.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// The tests claim type 2 as Day, 3 as Week and 4 as Achievement. Quest 401 leads to 402 through
// NextId, and 402 has no NextId, which makes it the last step. 202 is the one quest that pays
// 7001, so a wrong grant for it would show in "items" and not in the wallet.
constexpr const char* kQuestTable = R"({"datas": [
  {"Id": 201, "QuestType": 2, "CompleteCount": 3, "RewardId": 1001, "RewardCount": 100},
  {"Id": 202, "QuestType": 2, "CompleteCount": 3, "RewardId": 7001, "RewardCount": 2},
  {"Id": 203, "QuestType": 2, "CompleteCount": 1, "RewardId": 1001, "RewardCount": 5},
  {"Id": 301, "QuestType": 3, "CompleteCount": 10, "RewardId": 1001, "RewardCount": 50},
  {"Id": 401, "QuestType": 4, "CompleteCount": 5, "RewardId": 1001, "RewardCount": 20, "NextId": 402},
  {"Id": 402, "QuestType": 4, "CompleteCount": 10, "RewardId": 1001, "RewardCount": 30}
]})";
// The box opens at two received day quests and pays 7. Its QuestType is 1 while the fixture stores
// its row with type 2, so this number does not follow the quest table's numbering.
constexpr const char* kBoxTable = R"({"datas": [
  {"Id": 11, "QuestType": 1, "ClearCount": 2, "RewardId": 1001, "RewardCount": 7}
]})";
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 7001, "Type": 7}]})";

// Starts a server on the three tables, logs in one player and writes that player's quest progress
// straight into the store. Tests send claims through Turn and read the rows back as text through
// Row, Quest, Box and Achievement. Progress begins with 201, 203 and 301 complete and 202 one
// short; no reward is taken yet.
class QuestClaimsTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("quest-claims", {{"QuestTable.json", kQuestTable},
                                 {"QuestCompleteRewardTable.json", kBoxTable},
                                 {"ItemTable.json", kItemTable}});
    StartServer(assets.string());
    link = Login("quest-player");
    auto& store = server->Store();
    // The wallet starts at 10, and every total of 1001 expected in this fixture's tests adds to
    // it.
    PutAmount(store, user, "assets", 1001, 10);
    store.Put(Stored::kQuests, user, 201, {.type = 2, .value = 3});
    // Two of the three needed: this is the quest that must be refused as not complete.
    store.Put(Stored::kQuests, user, 202, {.type = 2, .value = 2});
    store.Put(Stored::kQuests, user, 203, {.type = 2, .value = 1});
    // Twelve of ten: a count above the goal is complete too.
    store.Put(Stored::kQuests, user, 301, {.type = 3, .value = 12});
    store.Put(Stored::kQuestBoxes, user, 11, {.type = 2});
  }
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  // Amount families are read through AmountRow and other families as text rows. "-" stands for a
  // missing row, which keeps it apart from an amount of "0".
  std::string Row(const char* family, int64_t key) {
    if (IsAmountFamily(family)) return AmountRow(server->Store(), user, family, key).value_or("-");
    return server->Store().GetRow(user, family, key).value_or("-");
  }
  std::string Quest(int64_t id) { return Shown(server->Store().Get(Stored::kQuests, user, id)); }
  std::string Box(int64_t id) { return Shown(server->Store().Get(Stored::kQuestBoxes, user, id)); }
  std::string Achievement(int64_t id) { return Shown(server->Store().Get(Stored::kAchievements, user, id)); }
  // Every packet of one turn, up to the answer, plus what follows it in the same turn.
  std::vector<PacketPtr> Turn(const PellowBase::PacketBase& req, CGPacketId answer, CGPacketId last) {
    link->Send(req);
    auto got = link->Until(answer);
    if (last != answer) {
      auto more = link->Until(last);
      for (auto& p : more) got.push_back(std::move(p));
    }
    return got;
  }
  // Reduces a turn to its packet ids, so that one comparison checks which packets came and in
  // which order.
  static std::vector<int> Ids(const std::vector<PacketPtr>& packets) {
    std::vector<int> out;
    for (auto& p : packets) out.push_back(p->PacketId);
    return out;
  }
  std::unique_ptr<GameLink> link;
};

TEST_F(QuestClaimsTest, AClaimIsGrantedOnceAndRefusalsGrantNothing) {
  CG::CGReceiveRewardReqPacket req;
  req.Id = 201;
  req.QuestType = PellowBase::QuestType::Day;
  auto got = Turn(req, CGPacketId::GC_ReceiveRewardAnsPacketId, CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
  // The wallet notice comes before the answer and the quest update after it. The casts below pick
  // packets by index and rely on this order.
  ASSERT_EQ(Ids(got), (std::vector<int>{static_cast<int>(CGPacketId::GC_PlayerAssetNotifyPacketId),
                                        static_cast<int>(CGPacketId::GC_ReceiveRewardAnsPacketId),
                                        static_cast<int>(CGPacketId::GC_NotifyUpdateQuestAnsPacketId)}));
  auto& ans = dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*got[1]);
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(ans.RewardItems.size(), 1u);
  EXPECT_EQ(ans.RewardItems[0].ItemTableId, 1001);
  EXPECT_EQ(ans.RewardItems[0].ItemAmount, 100);
  auto& update = dynamic_cast<CG::GCNotifyUpdateQuestAnsPacket&>(*got[2]);
  ASSERT_TRUE(update.UpdateQuestData);
  EXPECT_TRUE(update.UpdateQuestData->ReceiveReward);
  // 10 + 100.
  EXPECT_EQ(Row("assets", 1001), "110");

  struct Case {
    int32_t id;
    ContentsErrorCode code;
  };
  // The three ways to be refused: reward already taken, count too low (2 of 3), and an id that the
  // quest table lacks. The request keeps its Day type from above.
  const Case refusals[] = {{201, ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD},
                           {202, ContentsErrorCode::NOT_COMPLETE_QUEST},
                           {999, ContentsErrorCode::INVAILD_QUEST_ID}};
  for (const Case& c : refusals) {
    req.Id = c.id;
    auto refused = Turn(req, CGPacketId::GC_ReceiveRewardAnsPacketId, CGPacketId::GC_ReceiveRewardAnsPacketId);
    // A single packet means that no wallet notice came before the refusal.
    ASSERT_EQ(refused.size(), 1u) << c.id;
    auto& a = dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*refused[0]);
    EXPECT_EQ(a.ErrorCode, c.code) << c.id;
    EXPECT_TRUE(a.RewardItems.empty());
  }
  EXPECT_EQ(Row("assets", 1001), "110");
  // Quest 202 would have paid this item, and no row was made for it.
  EXPECT_EQ(Row("items", 7001), "-");
}

TEST_F(QuestClaimsTest, AClaimUnderAnotherQuestTypeIsRefused) {
  // 301 is a week quest, done and not taken.
  CG::CGReceiveRewardReqPacket req;
  req.Id = 301;
  // The quest itself could be claimed, so the wrong type is the one reason left for refusing it.
  for (auto type : {PellowBase::QuestType::Day, PellowBase::QuestType::Main, PellowBase::QuestType::Pass}) {
    req.QuestType = type;
    auto refused = Turn(req, CGPacketId::GC_ReceiveRewardAnsPacketId, CGPacketId::GC_ReceiveRewardAnsPacketId);
    ASSERT_EQ(refused.size(), 1u) << static_cast<int>(type);
    auto& a = dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*refused[0]);
    EXPECT_EQ(a.ErrorCode, ContentsErrorCode::INVALID_QUEST_TYPE) << static_cast<int>(type);
    EXPECT_TRUE(a.RewardItems.empty());
  }
  EXPECT_EQ(Row("assets", 1001), "10");
  // The refusals also left the record untouched, with taken still 0, and the claim under Week
  // below depends on that.
  EXPECT_EQ(Quest(301), "period=0;taken=0;type=3;value=12");
  req.QuestType = PellowBase::QuestType::Week;
  auto granted = Turn(req, CGPacketId::GC_ReceiveRewardAnsPacketId, CGPacketId::GC_ReceiveRewardAnsPacketId);
  ASSERT_FALSE(granted.empty());
  EXPECT_EQ(dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*granted.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  // 10 + 50: paid once, after three refused tries.
  EXPECT_EQ(Row("assets", 1001), "60");
}

TEST_F(QuestClaimsTest, ReceiveAllIsAllOrNothingWithRealTypesAndSummedRewards) {
  CG::CGReceiveManyRewardReqPacket req;
  // 202 is not done: nothing of the list is granted or marked.
  req.QuestInfoList[PellowBase::QuestType::Day] = {203, 202};
  // 203 is complete and stands first in the list, so paying or marking quests while walking
  // through it would show in the two checks on 203 and the wallet.
  auto refused = Turn(req, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_ReceiveManyRewardAnsPacketId);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(dynamic_cast<CG::GCReceiveManyRewardAnsPacket&>(*refused[0]).ErrorCode,
            ContentsErrorCode::NOT_COMPLETE_QUEST);
  EXPECT_EQ(Quest(203), "period=0;taken=0;type=2;value=1");
  EXPECT_EQ(Row("assets", 1001), "10");

  // The weekly tab lists its ids under Day; the answer names the real types.
  req.QuestInfoList.clear();
  req.QuestInfoList[PellowBase::QuestType::Day] = {203, 301};
  auto got = Turn(req, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_ReceiveManyRewardAnsPacketId);
  // One update follows for each quest taken. Until stops at the first match, so two quests need
  // two calls.
  auto updates = link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
  auto second = link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
  ASSERT_FALSE(got.empty());
  auto& ans = dynamic_cast<CG::GCReceiveManyRewardAnsPacket&>(*got.back());
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  using Info = std::pair<PellowBase::QuestType, int32_t>;
  // 301 was asked for under Day and comes back as Week: the type is taken from the quest and not
  // from the list it was sent in. The claim of a single quest is stricter and refuses a wrong
  // type.
  EXPECT_EQ(ans.QuestInfoList,
            (std::vector<Info>{{PellowBase::QuestType::Day, 203}, {PellowBase::QuestType::Week, 301}}));
  // Both quests pay 1001, so their rewards are joined into one entry of 5 + 50 = 55.
  ASSERT_EQ(ans.RewardItems.size(), 1u);
  EXPECT_EQ(ans.RewardItems[0].ItemAmount, 55);
  EXPECT_EQ(ans.SequenceId, 1);
  EXPECT_FALSE(updates.empty());
  EXPECT_FALSE(second.empty());
  // 10 + 55.
  EXPECT_EQ(Row("assets", 1001), "65");

  // Listing a taken quest again refuses the whole list.
  auto again = Turn(req, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_ReceiveManyRewardAnsPacketId);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(dynamic_cast<CG::GCReceiveManyRewardAnsPacket&>(*again.back()).ErrorCode,
            ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
  // The same list sent again leaves the wallet at 65.
  EXPECT_EQ(Row("assets", 1001), "65");
}

TEST_F(QuestClaimsTest, AClearCountBoxOpensOnceItsTabsReceivedCountIsReached) {
  CG::CGQuestCompleteReceiveRewardReqPacket box;
  box.QuestCompleteRewardTableId = 11;
  // Sets the id on the shared request and returns the answer's code. When no answer comes it
  // returns UNKNOWN, so the comparison fails instead of back() being called on an empty list. The
  // lambda changes `box`, which is why the id is set again before the box is opened below.
  auto code = [&](int32_t id) {
    box.QuestCompleteRewardTableId = id;
    auto got = Turn(box, CGPacketId::GC_QuestCompleteReceiveRewardAnsPacketId,
                    CGPacketId::GC_QuestCompleteReceiveRewardAnsPacketId);
    return got.empty() ? ContentsErrorCode::UNKNOWN
                       : dynamic_cast<CG::GCQuestCompleteReceiveRewardAnsPacket&>(*got.back()).ErrorCode;
  };
  EXPECT_EQ(code(11), ContentsErrorCode::NOT_COMPLETE_QUEST);  // no day quest received yet
  EXPECT_EQ(code(99), ContentsErrorCode::INVAILD_QUEST_ID);
  CG::CGReceiveManyRewardReqPacket all;
  // 201 and 203 are day quests and make up the two the box asks for; 301 is a week quest listed
  // under Day.
  all.QuestInfoList[PellowBase::QuestType::Day] = {201, 203, 301};
  ASSERT_FALSE(
      Turn(all, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_ReceiveManyRewardAnsPacketId).empty());
  // Reads off the three updates, one for each quest, so that they do not turn up among the packets
  // of the box's turn.
  for (int i = 0; i < 3; ++i) link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
  // 10 + 100 + 5 + 50.
  EXPECT_EQ(Row("assets", 1001), "165");

  box.QuestCompleteRewardTableId = 11;
  auto got = Turn(box, CGPacketId::GC_QuestCompleteReceiveRewardAnsPacketId,
                  CGPacketId::GC_NotifyUpdateQuestCompleteRewardAnsPacketId);
  // The answer and the box update at least; the update is the last one waited for, so back() is
  // the notice.
  ASSERT_GE(got.size(), 2u);
  auto& notify = dynamic_cast<CG::GCNotifyUpdateQuestCompleteRewardAnsPacket&>(*got.back());
  ASSERT_TRUE(notify.QuestCompleteRewardData);
  EXPECT_TRUE(notify.QuestCompleteRewardData->ReceiveReward);
  // 165 + 7. The repeated request below must leave it there.
  EXPECT_EQ(Row("assets", 1001), "172");
  EXPECT_EQ(code(11), ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
  EXPECT_EQ(Row("assets", 1001), "172");
}

TEST_F(QuestClaimsTest, AnAchievementClaimPaysItsStepAndMovesToTheNext) {
  // Achievement 1 stands at step 401 with a count of 6 where 5 are needed. The row's key is the
  // achievement's id; the step is a field in it.
  server->Store().Put(Stored::kAchievements, user, 1, {.quest = 401, .value = 6});
  // Fills `turn` only on success, because the achievement update is awaited only then. Without
  // `turn`, a successful claim would leave that update unread on the link; the calls that pass
  // none here all expect a refusal.
  auto claim = [&](int32_t id, std::vector<PacketPtr>* turn = nullptr) {
    CG::CGReceiveRewardReqPacket req;
    req.Id = id;
    req.QuestType = PellowBase::QuestType::Achievement;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_ReceiveRewardAnsPacketId);
    const auto code =
        got.empty() ? ContentsErrorCode::UNKNOWN : dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*got.back()).ErrorCode;
    if (turn && code == ContentsErrorCode::SUCCESS) {
      for (auto& p : link->Until(CGPacketId::GC_NotifyUpdateAchievementDataPacketId)) got.push_back(std::move(p));
      *turn = std::move(got);
    }
    return code;
  };
  // Claims name the achievement, not its step.
  EXPECT_EQ(claim(401), ContentsErrorCode::INVAILD_QUEST_ID) << "a quest id";
  EXPECT_EQ(claim(7), ContentsErrorCode::INVAILD_QUEST_ID) << "not the account's";
  std::vector<PacketPtr> turn;
  EXPECT_EQ(claim(1, &turn), ContentsErrorCode::SUCCESS);
  // Same order as for a day quest, but the last packet is the achievement update and not the quest
  // update.
  ASSERT_EQ(Ids(turn), (std::vector<int>{static_cast<int>(CGPacketId::GC_PlayerAssetNotifyPacketId),
                                         static_cast<int>(CGPacketId::GC_ReceiveRewardAnsPacketId),
                                         static_cast<int>(CGPacketId::GC_NotifyUpdateAchievementDataPacketId)}));
  auto& next = dynamic_cast<CG::GCNotifyUpdateAchievementDataPacket&>(*turn.back());
  ASSERT_TRUE(next.AchievementData);
  EXPECT_EQ(next.AchievementData->AcivementTableId, 1);
  EXPECT_EQ(next.AchievementData->QuestTableId, 402);
  EXPECT_EQ(next.AchievementData->Value, 6) << "the count carries on";
  EXPECT_FALSE(next.AchievementData->IsLastStep);
  // 10 + 20, the reward of step 401.
  EXPECT_EQ(Row("assets", 1001), "30");
  // The claim names achievement 1 again, which now stands at 402 and needs 10; the count is 6.
  EXPECT_EQ(claim(1), ContentsErrorCode::NOT_COMPLETE_QUEST) << "a repeated claim meets the next step";

  // Raises the count to 12 at the same step, so the last step can be claimed.
  server->Store().Put(Stored::kAchievements, user, 1, {.quest = 402, .value = 12});
  EXPECT_EQ(claim(1, &turn), ContentsErrorCode::SUCCESS);
  auto& last = dynamic_cast<CG::GCNotifyUpdateAchievementDataPacket&>(*turn.back());
  // 402 has no NextId: the achievement stays on it and is marked as the last step, and a further
  // claim is refused as already received instead of not complete.
  EXPECT_TRUE(last.AchievementData->IsLastStep);
  EXPECT_EQ(last.AchievementData->QuestTableId, 402);
  EXPECT_EQ(claim(1), ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
  // 30 + 30.
  EXPECT_EQ(Row("assets", 1001), "60");

  // Receive-all takes an achievement's step beside a day quest, named by its real type.
  server->Store().Put(Stored::kAchievements, user, 2, {.quest = 401, .value = 5});
  CG::CGReceiveManyRewardReqPacket all;
  // The list holds achievement ids here, as the single claim does: 2 is the key of the row just
  // written, not a quest id.
  all.QuestInfoList[PellowBase::QuestType::Achievement] = {2};
  all.QuestInfoList[PellowBase::QuestType::Day] = {203};
  auto got = Turn(all, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_NotifyUpdateAchievementDataPacketId);
  ASSERT_GE(got.size(), 3u);
  // Index 0 is the wallet notice that comes before the answer.
  auto& ans = dynamic_cast<CG::GCReceiveManyRewardAnsPacket&>(*got[1]);
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(ans.RewardItems.size(), 1u);
  // Step 401 pays 20 and quest 203 pays 5, joined into one entry.
  EXPECT_EQ(ans.RewardItems[0].ItemAmount, 25);
  // 60 + 25.
  EXPECT_EQ(Row("assets", 1001), "85");
  // The step moved from 401 to 402 and the count of 5 was kept; last=0 because the new step has
  // not been taken.
  EXPECT_EQ(Achievement(2), "last=0;quest=402;value=5");
}

// PeriodStart needs just the options, a quest type and a time, so this test runs without a server
// or an account.
TEST(QuestPeriods, DayAndWeekPeriodsStartAtTheResetHourAndDay) {
  ServerOptions options{0, 0};
  options.questResetHour = 5;
  options.questResetDay = 1;  // Monday
  using PellowBase::QuestType;
  struct Case {
    const char* when;
    int64_t now, day, week;
  };
  // Times are in UTC seconds. Wednesday 10:00 is 18000 seconds past that day's 5:00, so the day
  // starts at 1798624800 - 18000 = 1798606800, and the week two days earlier at 1798434000. One
  // minute before the reset hour the earlier day still holds, and on Monday the earlier week too.
  // The reset moment itself already belongs to the new period.
  const Case cases[] = {
      {"Wed 10:00", 1798624800, 1798606800, 1798434000},
      {"Wed 4:59, before the hour", 1798606740, 1798520400, 1798434000},
      {"Mon 5:00, the weekly reset", 1798434000, 1798434000, 1798434000},
      {"Mon 4:59, still last week", 1798433940, 1798347600, 1797829200},
      {"Sun 23:00", 1799017200, 1798952400, 1798434000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    EXPECT_EQ(QuestClaims::PeriodStart(options, QuestType::Day, c.now), c.day);
    EXPECT_EQ(QuestClaims::PeriodStart(options, QuestType::Week, c.now), c.week);
    // Achievements have no period: the start is 0 whatever the time.
    EXPECT_EQ(QuestClaims::PeriodStart(options, QuestType::Achievement, c.now), 0);
  }
}

TEST_F(QuestClaimsTest, TheResetRequestStartsNewPeriodsAndAPastPeriodsClaimIsRefused) {
  // Wednesday 10:00 UTC; the default resets are at 0:00, weekly on Monday.
  static std::atomic<int64_t> now{1798624800};
  // Both clocks read the same `now`, so the test moves time by assigning to it. It is static so
  // that lambdas without captures can use it, and atomic so that other threads may read it while
  // the test changes it.
  Engine::DateTime::SetClocks([] { return Engine::DateTime::FromUnixSeconds(now.load()); },
                              [] { return Engine::DateTime::FromUnixSeconds(now.load()); });
  // Sends the reset request and waits for the box reward list; an empty result means that the list
  // did not come.
  auto reset = [&] {
    link->Send(CG::CGQuestResetListReqPacket{});
    return link->Until(CGPacketId::GC_NotifyQuestCompleteRewardListAnsPacketId);
  };
  // Waits for the answer alone, so after a successful claim the quest update is still on the link.
  auto claim = [&](int32_t id, PellowBase::QuestType type = PellowBase::QuestType::Day) {
    CG::CGReceiveRewardReqPacket req;
    req.Id = id;
    req.QuestType = type;
    auto got = Turn(req, CGPacketId::GC_ReceiveRewardAnsPacketId, CGPacketId::GC_ReceiveRewardAnsPacketId);
    return got.empty() ? ContentsErrorCode::UNKNOWN
                       : dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*got.back()).ErrorCode;
  };
  ASSERT_FALSE(reset().empty());
  // The first request stamps the records with their periods and resets nothing.
  // Periods are stored in milliseconds.
  EXPECT_EQ(Quest(201), "period=1798588800000;taken=0;type=2;value=3");
  // The week began on Monday at 0:00, two days before Wednesday's midnight: 1798588800 - 172800 =
  // 1798416000, times 1000 in the row.
  EXPECT_EQ(Quest(301), "period=1798416000000;taken=0;type=3;value=12");
  EXPECT_EQ(claim(203), ContentsErrorCode::SUCCESS);
  // Takes the update of the claim off the link before the next exchange.
  link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId);

  // Past midnight the day's records wait for their reset: a claim is refused and grants nothing.
  now = 1798675200 + 60;
  // It is now one minute into Thursday. 201 has its three of three, but its record still carries
  // Wednesday's period, and that alone refuses it.
  EXPECT_EQ(claim(201), ContentsErrorCode::RESET_TIME_QUEST);
  // 10 + 5, the reward of 203 taken the day before.
  EXPECT_EQ(Row("assets", 1001), "15");
  auto lists = reset();
  ASSERT_FALSE(lists.empty());
  // Progress that was complete but not claimed is lost with the day: the count goes from 3 to 0.
  EXPECT_EQ(Quest(201), "period=1798675200000;taken=0;type=2;value=0");
  // 203 had been taken; the new period clears both the mark and the count, so it can be earned
  // again.
  EXPECT_EQ(Quest(203), "period=1798675200000;taken=0;type=2;value=0");
  EXPECT_EQ(Quest(301), "period=1798416000000;taken=0;type=3;value=12") << "the week goes on";
  // The day's box moves on together with the day quests.
  EXPECT_EQ(Box(11), "period=1798675200000;taken=0;type=2");
  // The week's record still carries the current period, so this claim pays although the day has
  // changed.
  EXPECT_EQ(claim(301, PellowBase::QuestType::Week), ContentsErrorCode::SUCCESS);
  // The clocks are not tied to this server or fixture, so they are set back for the tests that run
  // after this one.
  Engine::DateTime::SetClocks({}, {});
}

// Uses the base fixture and its own quest table, since here one claim has to move the count of a
// second quest.
TEST_F(ServerFixture, ATakenRewardRaisesTheCountOfQuestsThatAskForRewardsTaken) {
  // 210 asks for two rewards taken (objective type 10); 212 is ready.
  WriteAssets("quest-counters", {{"QuestTable.json", R"({"datas": [
      {"Id": 210, "QuestType": 2, "QuestObjectType": 10, "CompleteCount": 2},
      {"Id": 212, "QuestType": 2, "QuestObjectType": 14, "CompleteCount": 1, "RewardId": 1001, "RewardCount": 5}]})"},
                                 {"ItemTable.json", kItemTable}});
  auto link = Login("counter-player");
  // 210 starts at 0 of 2, and 212 at 1 of 1, so a single claim is enough to see the count move.
  server->Store().Put(Stored::kQuests, user, 210, {.type = 2, .value = 0});
  server->Store().Put(Stored::kQuests, user, 212, {.type = 2, .value = 1});
  CG::CGReceiveRewardReqPacket req;
  req.Id = 212;
  req.QuestType = PellowBase::QuestType::Day;
  link->Send(req);
  auto got = link->Until(CGPacketId::GC_ReceiveRewardAnsPacketId);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  std::vector<std::pair<int32_t, int64_t>> updates;
  // Two updates are expected and Until stops at the first, hence two rounds. Packets of other
  // kinds and updates without data are skipped.
  for (int i = 0; i < 2; ++i)
    for (auto& p : link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId))
      if (auto* n = dynamic_cast<CG::GCNotifyUpdateQuestAnsPacket*>(p.get()))
        if (n->UpdateQuestData) updates.emplace_back(n->UpdateQuestData->QuestTableId, n->UpdateQuestData->Value);
  // The claimed quest is reported first, then the one counting rewards. 212 keeps its value of 1;
  // 210 goes from 0 to 1.
  EXPECT_EQ(updates, (std::vector<std::pair<int32_t, int64_t>>{{212, 1}, {210, 1}}));
  // The raised count is stored too, not just announced; at 1 of 2 the quest is not complete yet.
  EXPECT_EQ(Shown(server->Store().Get(Stored::kQuests, user, 210)), "period=0;taken=0;type=2;value=1");
}

TEST_F(ServerFixture, LocalPlaySeedsANewAccountsDayAndWeekQuestsOnce) {
  // These quests have no QuestType in the table, so the Day and Week types checked below do not
  // come from a column here.
  WriteAssets("quest-seed", {{"QuestTable.json", R"({"datas": [
      {"Id": 201, "CompleteCount": 3, "RewardId": 1001, "RewardCount": 100},
      {"Id": 202, "CompleteCount": 3, "RewardId": 1001, "RewardCount": 100},
      {"Id": 301, "CompleteCount": 10, "RewardId": 1001, "RewardCount": 100}]})"},
                             {"QuestCompleteRewardTable.json", R"({"datas": [
      {"Id": 1, "QuestType": 1, "ClearCount": 2, "RewardId": 1001, "RewardCount": 7}]})"},
                             {"ItemTable.json", kItemTable}});
  ServerOptions options{0, 0};
  options.assetsPath = assets.string();
  // The seeding is switched on by this option, so the server is built by hand with its own
  // options.
  options.seedLocalPlay = true;
  server = std::make_unique<StandInServer>(options);
  server->Start();
  auto link = Login("seeded");
  // Asks for the first step of the login data and collects its quests by id. The quest list is
  // nested: it is one of the results inside the request answer, so both levels are picked out by
  // type. If no list comes the map stays empty, and the size check below stops the test before an
  // id is looked up.
  auto stepOne = [&] {
    CG::CGGameDataAfterLoginReqPacket req;
    req.Step = PellowBase::DataRequestStep::Step1;
    link->Send(req);
    std::map<int32_t, PellowBase::QuestData> out;
    for (auto& p : link->Until(CGPacketId::GC_RequestAnsPacketId))
      if (auto* ans = dynamic_cast<CG::GCRequestAnsPacket*>(p.get()))
        for (auto& r : ans->ResultList)
          if (auto* list = dynamic_cast<CG::GCNotifyQuestListAnsPacket*>(r.get()))
            for (auto& q : list->QuestDatas) out[q.QuestTableId] = q;
    return out;
  };
  auto quests = stepOne();
  // More quests than the three in the table, so the seeded set is not limited to the table's ids.
  ASSERT_EQ(quests.size(), 7u);
  EXPECT_EQ(quests[201].QuestType, PellowBase::QuestType::Day);
  // Three of three: 201 is seeded complete but not taken, and 202 as already taken. The claims
  // below need one of each.
  EXPECT_EQ(quests[201].Value, 3);
  EXPECT_TRUE(quests[202].ReceiveReward);
  EXPECT_EQ(quests[301].QuestType, PellowBase::QuestType::Week);

  // The ready day quest pays; with the taken one the first box opens.
  auto code = [&]<class Answer>(const PellowBase::PacketBase& req, CGPacketId answer, const Answer*) {
    // Sends and waits like the other helpers and gives UNKNOWN when nothing comes. The unnamed
    // pointer parameter is there only to fix the Answer type.
    link->Send(req);
    auto got = link->Until(answer);
    return got.empty() ? ContentsErrorCode::UNKNOWN : dynamic_cast<Answer&>(*got.back()).ErrorCode;
  };
  // These pointers stay null and are not followed: their types tell the lambda which answer class
  // to cast to, since a lambda's template argument is awkward to name in a call.
  const CG::GCReceiveRewardAnsPacket* reward = nullptr;
  const CG::GCQuestCompleteReceiveRewardAnsPacket* opened = nullptr;
  CG::CGReceiveRewardReqPacket claim;
  claim.Id = 201;
  claim.QuestType = PellowBase::QuestType::Day;
  EXPECT_EQ(code(claim, CGPacketId::GC_ReceiveRewardAnsPacketId, reward), ContentsErrorCode::SUCCESS);
  claim.Id = 202;
  EXPECT_EQ(code(claim, CGPacketId::GC_ReceiveRewardAnsPacketId, reward),
            ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
  CG::CGQuestCompleteReceiveRewardReqPacket box;
  box.QuestCompleteRewardTableId = 1;
  // The box asks for two day quests received: 201, claimed just above, and 202, seeded as taken.
  EXPECT_EQ(code(box, CGPacketId::GC_QuestCompleteReceiveRewardAnsPacketId, opened), ContentsErrorCode::SUCCESS);

  // A later login seeds nothing again: the claimed quest stays claimed.
  quests = stepOne();
  // Seeding again would have put 201 back to complete and not taken.
  EXPECT_TRUE(quests[201].ReceiveReward);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
