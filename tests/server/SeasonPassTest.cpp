// The stand-in's season pass over loopback: level rewards (5907, 5909), the
// level bought (5901) and pass quests (5903, 5905); each granted once,
// refusals grant nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"
#include "engine/core/DateTime.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;

// Levels 1-4 (the last has no need); level 2 pays two free items but names one count: it pays one.
constexpr const char* kPassTable = R"({"datas": [{"Id": 1, "PassLevelGroupId": 7}]})";
// The last row belongs to group 9. Pass 1 uses group 7, so its highest level must be found as 4
// even though the table holds a level 5.
constexpr const char* kLevelTable = R"({"datas": [
  {"PassLevelGroupId": 7, "PassLevel": 1, "PassLevelupNeedExp": 100, "PassLevelJumpItemCount": 50,
   "FreeRewardItemId_array": [1001], "FreeRewardCount_array": [10],
   "CashRewardItemId_array": [1001], "CashRewardCount1_array": [20]},
  {"PassLevelGroupId": 7, "PassLevel": 2, "PassLevelupNeedExp": 100, "PassLevelJumpItemCount": 50,
   "FreeRewardItemId_array": [1001, 7001], "FreeRewardCount_array": [30],
   "CashRewardItemId_array": [1001], "CashRewardCount1_array": [40]},
  {"PassLevelGroupId": 7, "PassLevel": 3, "PassLevelupNeedExp": 100, "PassLevelJumpItemCount": 50},
  {"PassLevelGroupId": 7, "PassLevel": 4, "PassLevelupNeedExp": 0, "PassLevelJumpItemCount": 0},
  {"PassLevelGroupId": 9, "PassLevel": 5, "PassLevelupNeedExp": 1}
]})";
// 501 and 502 pay item 31001, which the pass takes as experience, while 503 pays gold. 201 has
// another QuestType and must be refused as a pass quest. Each of the three pass quests needs a
// progress of 2.
constexpr const char* kQuestTable = R"({"datas": [
  {"Id": 501, "QuestType": 6, "ResetType": 3, "CompleteCount": 2, "RewardId": 31001, "RewardCount": 150},
  {"Id": 502, "QuestType": 6, "ResetType": 2, "CompleteCount": 2, "RewardId": 31001, "RewardCount": 120},
  {"Id": 503, "QuestType": 6, "ResetType": 1, "CompleteCount": 2, "RewardId": 1001, "RewardCount": 5},
  {"Id": 201, "QuestType": 2, "CompleteCount": 1}
]})";
constexpr const char* kItemTable =
    R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 2001, "Type": 2}, {"Id": 3001, "Type": 3},
                  {"Id": 7001, "Type": 7}, {"Id": 31001, "Type": 31}]})";

// Gives each test a running server and one logged-in player with a known pass. Requests go through
// the link, and results are read from the store as short strings, so that one expectation covers a
// whole row and a missing row is told from a zero.
class SeasonPassTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("season-pass", {{"PassTable.json", kPassTable},
                                {"PassLevelTable.json", kLevelTable},
                                {"QuestTable.json", kQuestTable},
                                {"ItemTable.json", kItemTable}});
    StartServer(assets.string());
    link = Login("pass-player");
    auto& store = server->Store();
    // The pass of table 1 at level 2 with 10 experience, not paid. Written after the login, so
    // these rows replace whatever the login put there.
    store.Put(Stored::kPass, user, 0, {1, 2, 10, 0});
    PutAmount(store, user, "assets", 1001, 0);
    // 501 and 502 have reached their count of 2 and 503 has not, so the first two can be claimed
    // and the third is refused.
    store.Put(Stored::kPassQuests, user, 501, {0, 0, 2});
    store.Put(Stored::kPassQuests, user, 502, {0, 0, 3});
    store.Put(Stored::kPassQuests, user, 503, {0, 0, 1});
  }
  void TearDown() override {
    // Closes the player's connection before the base fixture takes down its own state.
    link.reset();
    ServerFixture::TearDown();
  }
  // The stored pass, a level's rewards taken and a pass quest, as "name=value;..." ("-" without a row).
  std::string PassRow() {
    auto p = server->Store().Get(Stored::kPass, user, 0);
    if (!p) return "-";
    return "cash=" + std::to_string(p->cash) + ";exp=" + std::to_string(p->exp) +
           ";level=" + std::to_string(p->level) + ";table=" + std::to_string(p->tableId);
  }
  std::string LevelRow(int64_t level) {
    auto l = server->Store().Get(Stored::kPassLevels, user, level);
    return l ? "cash=" + std::to_string(l->cash) + ";free=" + std::to_string(l->free) : "-";
  }
  std::string QuestRow(int64_t id) {
    auto q = server->Store().Get(Stored::kPassQuests, user, id);
    if (!q) return "-";
    // The period is left out while it is 0, so a record not yet stamped reads just
    // "taken=...;value=...".
    return (q->period != 0 ? "period=" + std::to_string(q->period) + ";" : std::string()) +
           "taken=" + std::to_string(q->taken) + ";value=" + std::to_string(q->value);
  }
  std::string Row(const char* family, int64_t key) {
    return AmountRow(server->Store(), user, family, key).value_or("-");
  }
  // The turn up to the answer; on success also up to `last`.
  template <class Answer>
  std::vector<PacketPtr> Turn(const PellowBase::PacketBase& req, CGPacketId last, ContentsErrorCode* code) {
    // Reads in two stages because a refusal ends with its answer. Waiting for the trailing
    // notifies after a refusal would be waiting for packets that don't come.
    link->Send(req);
    auto got = link->Until(Answer::kId);
    *code = got.empty() ? ContentsErrorCode::UNKNOWN : dynamic_cast<Answer&>(*got.back()).ErrorCode;
    // Skipped when the answer is itself the last packet expected. Otherwise the notifies are added
    // behind the answer, in the order they arrive.
    if (*code == ContentsErrorCode::SUCCESS && last != Answer::kId)
      for (auto& p : link->Until(last)) got.push_back(std::move(p));
    return got;
  }
  // Claims one level's free side, paid side or both. Turn sets the code on every path, so it needs
  // no starting value here.
  ContentsErrorCode Level(int32_t level, bool free, bool cash) {
    CG::CGReceivePassEventRewardReqPacket req;
    req.ReceivePassLevel = level;
    req.FreeReceiveReward = free;
    req.CashReceiveReward = cash;
    ContentsErrorCode code;
    Turn<CG::GCReceivePassEventRewardAnsPacket>(req, CGPacketId::GC_UpdatePassEventRewardLevelListNotifyPacketId,
                                                &code);
    return code;
  }
  // Reduces a turn to its packet ids, so order and completeness are checked in one comparison.
  static std::vector<int> Ids(const std::vector<PacketPtr>& packets) {
    std::vector<int> out;
    for (auto& p : packets) out.push_back(p->PacketId);
    return out;
  }
  std::unique_ptr<GameLink> link;
};

TEST_F(SeasonPassTest, LevelRewardsPayEachSideOnceUpToThePassLevel) {
  struct Case {
    const char* what;
    int32_t level;
    bool free, cash;
    ContentsErrorCode code;
    const char* gold;
  };
  // The cases share one player and run in order: "the free side again" needs the claim before it.
  // Gold is the running total, so it stays at 10 after each later refusal.
  const Case cases[] = {
      {"above the pass level", 3, true, false, ContentsErrorCode::NOT_CONDITION_LEVEL, "0"},
      {"the paid side of an unpaid pass", 1, false, true, ContentsErrorCode::NOT_BUY_PASS, "0"},
      {"the free side", 1, true, false, ContentsErrorCode::SUCCESS, "10"},
      {"the free side again", 1, true, false, ContentsErrorCode::ALREADY_RECEIVE_REWARD, "10"},
      {"no row", 9, true, false, ContentsErrorCode::COMMON_INVALID_TABLE_ID, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Level(c.level, c.free, c.cash), c.code);
    EXPECT_EQ(Row("assets", 1001), c.gold);
  }
  EXPECT_EQ(LevelRow(1), "cash=0;free=1");

  // Paid now: receive-all takes every open side up to the level; level 2's arrays pair up to the shorter.
  server->Store().Put(Stored::kPass, user, 0, {1, 2, 10, 1});
  CG::CGReceivePassEventManyRewardReqPacket all;
  // Level 2 is named twice and must pay once. Level 1's free side was taken earlier, and it is
  // passed over without failing the whole request.
  all.ReceiveRewardLevels = {2, 1, 2};
  ContentsErrorCode code;
  auto got = Turn<CG::GCReceivePassEventManyRewardAnsPacket>(
      all, CGPacketId::GC_UpdatePassEventRewardLevelListNotifyPacketId, &code);
  ASSERT_EQ(code, ContentsErrorCode::SUCCESS);
  // The new gold total goes out before the answer and the list of taken levels after it.
  ASSERT_EQ(Ids(got),
            (std::vector<int>{static_cast<int>(CGPacketId::GC_PlayerAssetNotifyPacketId),
                              static_cast<int>(CGPacketId::GC_ReceivePassEventManyRewardAnsPacketId),
                              static_cast<int>(CGPacketId::GC_UpdatePassEventRewardLevelListNotifyPacketId)}));
  EXPECT_EQ(Row("assets", 1001), "100") << "20 + 30 + 40 on top of 10";
  // Level 2's second free item has no count to pair with, so it is not paid and no row is made for
  // it.
  EXPECT_EQ(Row("items", 7001), "-");
  auto& levels = dynamic_cast<CG::GCUpdatePassEventRewardLevelListNotifyPacket&>(*got.back());
  // Two entries for three requested levels, since the repeated one is merged.
  ASSERT_EQ(levels.PassEventLevelRewardDatas.size(), 2u);
  EXPECT_TRUE(levels.PassEventLevelRewardDatas[1].CashReceiveReward);
  // Receive-all has to mark the paid side as taken, or this single claim would pay it a second
  // time.
  EXPECT_EQ(Level(2, false, true), ContentsErrorCode::ALREADY_RECEIVE_REWARD);
  EXPECT_EQ(Row("assets", 1001), "100");
}

TEST_F(SeasonPassTest, ALevelCostsItsDiamondsFreeFirstUpToTheLastLevel) {
  // Buys one level. The turn's packets are handed back only if the caller asks for them.
  auto buy = [&](std::vector<PacketPtr>* turn = nullptr) {
    CG::CGImmediatePassEventLevelUpReqPacket req;
    ContentsErrorCode code;
    auto got = Turn<CG::GCImmediatePassEventLevelUpAnsPacket>(req, CGPacketId::GC_UpdatePassEventNotifyPacketId, &code);
    if (turn) *turn = std::move(got);
    return code;
  };
  auto& store = server->Store();
  PutAmount(store, user, "assets", 3001, 30);
  PutAmount(store, user, "assets", 2001, 19);
  // Level 2 costs 50 and 30 + 19 is 49, one short. The pass and its experience must stay as they
  // were.
  EXPECT_EQ(buy(), ContentsErrorCode::NOT_ENOUGH_SHOP_COST_DIAMOND);
  EXPECT_EQ(PassRow(), "cash=0;exp=10;level=2;table=1");
  // Now 30 + 20 pays the price exactly, so both kinds of diamonds end at 0.
  PutAmount(store, user, "assets", 2001, 20);
  std::vector<PacketPtr> turn;
  ASSERT_EQ(buy(&turn), ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Row("assets", 3001), "0");
  EXPECT_EQ(Row("assets", 2001), "0");
  // The 10 experience gained towards level 3 is dropped by the purchase, not carried over.
  EXPECT_EQ(PassRow(), "cash=0;exp=0;level=3;table=1");
  auto& pass = dynamic_cast<CG::GCUpdatePassEventNotifyPacket&>(*turn.back());
  ASSERT_TRUE(pass.PassEventData);
  EXPECT_EQ(pass.PassEventData->PassLevel, 3);
  store.Put(Stored::kPass, user, 0, {1, 4, 0, 0});
  // The diamonds are at 0 here, so this answer also shows that the last level is checked before
  // the price.
  EXPECT_EQ(buy(), ContentsErrorCode::ALREADY_MAX_LEVEL);
}

TEST_F(SeasonPassTest, PassQuestsPayExperienceThatCarriesOverLevels) {
  // The answer argument only tells the lambda which packet type to wait for. Callers pass a null
  // pointer and it is never read.
  auto complete = [&](const PellowBase::PacketBase& req, auto* answer, std::vector<PacketPtr>* turn = nullptr) {
    using Answer = std::remove_pointer_t<decltype(answer)>;
    ContentsErrorCode code;
    auto got = Turn<Answer>(req, CGPacketId::GC_UpdatePassEventNotifyPacketId, &code);
    if (turn) *turn = std::move(got);
    return code;
  };
  CG::CGCompletePassEventQuestReqPacket one;
  one.QuestTableId = 501;
  std::vector<PacketPtr> turn;
  ASSERT_EQ(complete(one, static_cast<CG::GCCompletePassEventQuestAnsPacket*>(nullptr), &turn),
            ContentsErrorCode::SUCCESS);
  // The reward is experience and not an item, so no asset notify comes ahead of the answer.
  ASSERT_EQ(Ids(turn), (std::vector<int>{static_cast<int>(CGPacketId::GC_CompletePassEventQuestAnsPacketId),
                                         static_cast<int>(CGPacketId::GC_UpdatePassEventQuestListNotifyPacketId),
                                         static_cast<int>(CGPacketId::GC_UpdatePassEventNotifyPacketId)}));
  auto& ans = dynamic_cast<CG::GCCompletePassEventQuestAnsPacket&>(*turn[0]);
  EXPECT_EQ(ans.PassLevel, 3) << "10 + 150 passes level 2's 100";
  // 10 + 150 = 160, and level 2 takes 100 of it, which leaves 60 at level 3.
  EXPECT_EQ(ans.PassExp, 60);
  EXPECT_EQ(QuestRow(501), "taken=1;value=2");
  EXPECT_EQ(complete(one, static_cast<CG::GCCompletePassEventQuestAnsPacket*>(nullptr)),
            ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);

  // Receive-all is all or nothing: 503 is not done, so 502 stays.
  CG::CGManyCompletePassEventQuestReqPacket many;
  many.QuestTableIds = {502, 503};
  EXPECT_EQ(complete(many, static_cast<CG::GCManyCompletePassQuestAnsPacket*>(nullptr)),
            ContentsErrorCode::NOT_COMPLETE_QUEST);
  // 502 could have been claimed and stands first in the list. The ids must therefore all be
  // checked before any is paid.
  EXPECT_EQ(QuestRow(502), "taken=0;value=3");
  many.QuestTableIds = {502, 201};
  EXPECT_EQ(complete(many, static_cast<CG::GCManyCompletePassQuestAnsPacket*>(nullptr)),
            ContentsErrorCode::INVAILD_QUEST_ID)
      << "a day quest";
  // 60 + 120 passes level 3 and stops at the last level, keeping the rest.
  many.QuestTableIds = {502};
  ASSERT_EQ(complete(many, static_cast<CG::GCManyCompletePassQuestAnsPacket*>(nullptr)), ContentsErrorCode::SUCCESS);
  // 60 + 120 = 180, and level 3 takes 100, leaving 80 at level 4. That level's need is 0, and the
  // levelling has to stop there and not treat it as already met.
  EXPECT_EQ(PassRow(), "cash=0;exp=80;level=4;table=1");
}

// A client stepping frames fast reads once after the answer: the notifies
// that follow it must be in that read, not held back by the socket.
TEST_F(SeasonPassTest, AnAnswerAndItsNotifiesArriveInOneRead) {
  CG::CGCompletePassEventQuestReqPacket one;
  one.QuestTableId = 501;
  link->Send(one);
  // ReadOnce is used here because Until would read again for missing packets and hide a delayed
  // notify.
  EXPECT_EQ(Ids(link->ReadOnce()),
            (std::vector<int>{static_cast<int>(CGPacketId::GC_CompletePassEventQuestAnsPacketId),
                              static_cast<int>(CGPacketId::GC_UpdatePassEventQuestListNotifyPacketId),
                              static_cast<int>(CGPacketId::GC_UpdatePassEventNotifyPacketId)}));
}

TEST_F(SeasonPassTest, TheResetRequestRenewsEndedPassQuestsAndAPastPeriodsClaimIsRefused) {
  // Wednesday 2026-12-30 10:00 UTC; resets at 0:00, weekly on Monday. 501 is daily, 502 weekly, 503 monthly.
  static std::atomic<int64_t> now{1798624800};
  // Both clocks give the same settable time. The lambdas can use now without capturing it because
  // it is static, and the test moves time by assigning to it while the server runs.
  Engine::DateTime::SetClocks([] { return Engine::DateTime::FromUnixSeconds(now.load()); },
                              [] { return Engine::DateTime::FromUnixSeconds(now.load()); });
  auto reset = [&] {
    link->Send(CG::CGQuestResetListReqPacket{});
    return link->Until(CGPacketId::GC_PassEventQuestListNotifyPacketId);
  };
  // Unlike the request to reset, a claim does not renew records. The checks below depend on the
  // two being separate.
  auto complete = [&](int32_t id) {
    CG::CGCompletePassEventQuestReqPacket req;
    req.QuestTableId = id;
    ContentsErrorCode code;
    Turn<CG::GCCompletePassEventQuestAnsPacket>(req, CGPacketId::GC_UpdatePassEventNotifyPacketId, &code);
    return code;
  };
  ASSERT_FALSE(reset().empty());
  // The first request stamps each record with its period and resets nothing.
  EXPECT_EQ(QuestRow(501), "period=1798588800000;taken=0;value=2");
  // The stamp is the start of the running period in milliseconds: midnight of that day for 501,
  // Monday the 28th for 502 and the first of December for 503.
  EXPECT_EQ(QuestRow(502), "period=1798416000000;taken=0;value=3");
  EXPECT_EQ(QuestRow(503), "period=1796083200000;taken=0;value=1");
  EXPECT_EQ(complete(501), ContentsErrorCode::SUCCESS);

  // Past midnight the day's record waits for its reset: refused, nothing granted.
  now = 1798675200 + 60;
  // 501 was already claimed, yet the answer is about the reset, so the ended period is checked
  // before the taken mark.
  EXPECT_EQ(complete(501), ContentsErrorCode::RESET_TIME_QUEST);
  EXPECT_EQ(complete(502), ContentsErrorCode::SUCCESS) << "the week goes on";
  ASSERT_FALSE(reset().empty());
  // The reset gives the record its new day and clears both the taken mark and the progress.
  EXPECT_EQ(QuestRow(501), "period=1798675200000;taken=0;value=0");
  // Monday the 28th is still the running week's start, so the claim made a moment ago is kept.
  EXPECT_EQ(QuestRow(502), "period=1798416000000;taken=1;value=3");
  EXPECT_EQ(QuestRow(503), "period=1796083200000;taken=0;value=1");

  // A new month (a Friday): the monthly record starts again, the week still runs.
  now = 1798761600 + 60;
  ASSERT_FALSE(reset().empty());
  EXPECT_EQ(QuestRow(503), "period=1798761600000;taken=0;value=0");
  // The week began in the old year and runs on into the new one, so it is not cut off by the
  // month's reset.
  EXPECT_EQ(QuestRow(502), "period=1798416000000;taken=1;value=3");
  // The clocks belong to the whole process, so the test's fixed time must not stay in place for
  // the tests after it.
  Engine::DateTime::SetClocks({}, {});
}

// Uses the base fixture, because SeasonPassTest's SetUp would already have started a server
// without local play and written its own pass rows.
TEST_F(ServerFixture, LocalPlaySeedsANewAccountsPassOnce) {
  WriteAssets("pass-seed", {{"PassTable.json", kPassTable},
                            {"PassLevelTable.json", kLevelTable},
                            {"QuestTable.json", kQuestTable},
                            {"ItemTable.json", kItemTable}});
  ServerOptions options{0, 0};
  options.assetsPath = assets.string();
  options.seedLocalPlay = true;
  server = std::make_unique<StandInServer>(options);
  server->Start();
  auto link = Login("seeded-pass");
  // The same step is asked for twice on one link. The pass must look the same both times, while
  // the diamonds show whether seeding ran again.
  for (int round = 0; round < 2; ++round) {
    CG::CGGameDataAfterLoginReqPacket req;
    req.Step = PellowBase::DataRequestStep::Step1;
    link->Send(req);
    std::optional<PellowBase::PassEventData> pass;
    size_t quests = 0, levels = 0;
    // The packets live only as long as this loop, so the pass and the list sizes are copied out of
    // them for the checks below.
    for (auto& p : link->Until(CGPacketId::GC_RequestAnsPacketId))
      if (auto* ans = dynamic_cast<CG::GCRequestAnsPacket*>(p.get()))
        for (auto& r : ans->ResultList) {
          if (auto* n = dynamic_cast<CG::GCPassEventNotifyPacket*>(r.get())) pass = n->PassEventData;
          if (auto* n = dynamic_cast<CG::GCPassEventQuestListNotifyPacket*>(r.get()))
            quests = n->PassEventQuestDatas.size();
          if (auto* n = dynamic_cast<CG::GCPassEventLevelRewardListNotifyPacket*>(r.get()))
            levels = n->PassEventLevelRewardDatas.size();
        }
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->PassLevel, 3);
    EXPECT_EQ(pass->PassExp, 50);
    EXPECT_FALSE(pass->IsCash);
    // The table's three pass quests are seeded, and the day quest 201 is left out.
    EXPECT_EQ(quests, 3u);
    EXPECT_EQ(levels, 1u);
    // A level's price in free diamonds, once: the second login keeps what the player has.
    const std::string diamonds = AmountRow(server->Store(), user, "assets", 3001).value_or("0");
    if (round == 0)
      EXPECT_GE(std::stoll(diamonds), 50);
    else
      EXPECT_EQ(diamonds, "7");
    // A balance below the level price of 50. If the second step seeded again, it would no longer
    // be 7.
    PutAmount(server->Store(), user, "assets", 3001, 7);
  }
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
