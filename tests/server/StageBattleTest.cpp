// Stage start (3873) and end (3875) of the stand-in, over loopback with a bare
// game connection: login, then requests and the packets that come back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"
#include "engine/core/DateTime.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Stage rows and item kinds the tests rely on, written as the shipped tables are.
constexpr const char* kStageTable = R"({"datas": [
  {"Id": 1, "StageUnlockConditionType_Array": [], "StageUnlockConditionValue_Array": [],
   "StageInitClearRewardId1": 1001, "StageInitClearRewardValue1": 100,
   "StageInitClearRewardId2": 7001, "StageInitClearRewardValue2": 2,
   "StagePerfectClearRewardId1": 3001, "StagePerfectClearRewardValue1": 20,
   "StagePerfectClearRewardId2": 0, "StagePerfectClearRewardValue2": 0},
  {"Id": 2, "StageUnlockConditionType_Array": [2], "StageUnlockConditionValue_Array": [1]},
  {"Id": 3, "StageUnlockConditionType_Array": [3], "StageUnlockConditionValue_Array": [301]},
  {"Id": 4, "StageUnlockConditionType_Array": [1], "StageUnlockConditionValue_Array": [1]},
  {"Id": 5, "StageUnlockConditionType_Array": [2, 0], "StageUnlockConditionValue_Array": [0, 7]}
]})";
// These are the reward ids of stage 1 above. The first-clear test shows where two of them go: 1001
// is kept under "assets" and told as an asset total, 7001 is kept under "items" and told as an
// item.
constexpr const char* kItemTable = R"({"datas": [
  {"Id": 1001, "Type": 1}, {"Id": 3001, "Type": 3}, {"Id": 7001, "Type": 7}
]})";

// Start and End each send one request and gather the packets up to its answer, and the tests then
// compare the answer, the notifies and the rows in server->Store(). Those rows are looked up by
// user, which belongs to the latest Login, so a row can only be put in or read for an account
// after that account has logged in.
class StageBattleTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // The listener copies the text of each log message, under the same lock LogsContain takes, so
    // a line logged on another thread cannot change the vector while it is being searched.
    logToken = Engine::Log::AddListener([this](Engine::LogType, std::string_view m, std::string_view) {
      std::lock_guard l(logLock);
      logs.emplace_back(m);
    });
    WriteAssets("stage-battle", {{"StageTable.json", kStageTable}, {"ItemTable.json", kItemTable}});
  }
  void TearDown() override {
    // The base goes down with the listener still in place, so lines logged during its shutdown
    // still find logs alive. The listener must be gone before the fixture is, because it captured
    // this.
    ServerFixture::TearDown();
    Engine::Log::RemoveListener(logToken);
  }

  // Returns the answer's error code and accepts two shapes of reply: the answer alone, or one
  // GCUpdateTicketPacket and then the answer. Any other count or a different first packet fails
  // the test and gives UNKNOWN.
  ContentsErrorCode Start(GameLink& link, int32_t stageId) {
    CG::CGStartStageReqPacket req;
    req.StageId = stageId;
    req.HeroId = 7;
    link.Send(req);
    auto got = link.Until(CGPacketId::GC_StartStageAnsPacketId);
    // Only the ticket notify may come before the answer.
    const bool ticketsFirst = got.size() == 2 && dynamic_cast<CG::GCUpdateTicketPacket*>(got.front().get());
    // No reply at all lands here too, with a size of 0, so got.back() further down has a packet to
    // read.
    if (got.size() != 1 && !ticketsFirst) {
      ADD_FAILURE() << "start of stage " << stageId << " brought " << got.size() << " packets";
      return ContentsErrorCode::UNKNOWN;
    }
    // Set for refused starts as well, but left at its old value when the branch above returns
    // early.
    lastStartNotified = ticketsFirst;
    // Casting to a reference throws std::bad_cast if the last packet is of another type, where a
    // pointer cast would give null.
    auto& ans = dynamic_cast<CG::GCStartStageAnsPacket&>(*got.back());
    // The echoed stage id is compared for accepted starts; a refusal may carry any id without
    // failing here.
    if (ans.ErrorCode == ContentsErrorCode::SUCCESS) {
      EXPECT_EQ(ans.StageId, stageId);
    }
    return ans.ErrorCode;
  }
  // Tells whether the latest Start brought a ticket notify. The next Start overwrites it, so it
  // has to be read before that.
  bool lastStartNotified = false;
  // The notifies before the answer, then the answer.
  struct Ended {
    std::vector<PacketPtr> notifies;
    CG::GCEndStageAnsPacket answer;
  };
  // Reports the end of a battle and splits what comes back into the notifies, in order of arrival,
  // and the answer. The error code is left to the caller, since many tests expect a refusal.
  Ended End(GameLink& link, int32_t stageId, std::vector<uint8_t> values) {
    CG::CGEndStageReqPacket req;
    req.StageId = stageId;
    req.ClearValueList = std::move(values);
    link.Send(req);
    auto got = link.Until(CGPacketId::GC_EndStageAnsPacketId);
    Ended out;
    // Without this branch got.back() would read an empty vector. UNKNOWN makes the caller's
    // comparison with a real code fail as well.
    if (got.empty()) {
      ADD_FAILURE() << "no end answer for stage " << stageId;
      out.answer.ErrorCode = ContentsErrorCode::UNKNOWN;
      return out;
    }
    // The answer is copied out before pop_back drops the packet it sits in; what is left in got is
    // then exactly the notifies.
    out.answer = dynamic_cast<CG::GCEndStageAnsPacket&>(*got.back());
    got.pop_back();
    out.notifies = std::move(got);
    return out;
  }
  // The player's stage rows as the stage list (3877) serves them.
  std::vector<PellowBase::StageData> StageList(GameLink& link) {
    CG::CGStageDataReqPacket req;
    req.Page = 1;
    link.Send(req);
    auto got = link.Until(CGPacketId::GC_StageDataAnsPacketId);
    // A missing answer looks like an empty list and records no failure here, so the callers assert
    // a size of 1 before they read list[0].
    if (got.empty()) return {};
    return dynamic_cast<CG::GCStageDataAnsPacket&>(*got.back()).StageDataList;
  }
  // Adds up the amounts by item id, so the order of a reward list does not matter and two entries
  // of one id count together: 7001 x 2 and 1001 x 100 give {1001: 100, 7001: 2}.
  static std::map<int32_t, int64_t> Amounts(const std::vector<PellowBase::SimpleRewardItem>& list) {
    std::map<int32_t, int64_t> out;
    for (auto& r : list) out[r.ItemTableId] += r.ItemAmount;
    return out;
  }
  // Looks for a fragment in each line logged since SetUp. The list is never cleared, so a line
  // from an earlier step of the same test also matches.
  bool LogsContain(const std::string& needle) {
    std::lock_guard l(logLock);
    for (auto& line : logs)
      if (line.find(needle) != std::string::npos) return true;
    return false;
  }

  // Guards logs, which the listener fills and LogsContain reads.
  std::mutex logLock;
  std::vector<std::string> logs;
  // Handed back to RemoveListener in TearDown.
  int logToken = 0;
};

// Each case puts the rows it needs straight into the store, starts a stage and then tries to end
// it. In the stage table, condition type 2 asks for a clear of the stage named by its value, type
// 3 for a main quest and type 1 for a town hall level.
TEST_F(StageBattleTest, StartChecksTheStageAndItsUnlockConditionsAgainstStoredRows) {
  struct Case {
    const char* name;
    // When it is empty no main quest row is put in, which is a case of its own: stage 3 is then
    // refused.
    std::optional<Stored::MainQuest> mainQuest;
    int32_t stage;
    ContentsErrorCode expected;
    // The marker is -1 because 0 is a level under test: a town hall row at level 0 must be refused
    // just as a missing one is.
    int64_t townHall = -1;     // the stored town hall's level; -1 none
    // Here too 0 differs from -1: a stage row that exists but counts no clear does not open stage
    // 2.
    int64_t stage1Clears = -1;  // stage 1's stored clears, no stars; -1 no row
  };
  const Case cases[] = {
      {"unknown stage", {}, 999, ContentsErrorCode::INVALID_STAGE_ID},
      {"no conditions", {}, 1, ContentsErrorCode::SUCCESS},
      {"previous stage never cleared", {}, 2, ContentsErrorCode::FAIL_CHECK_STAGE_UNLOCK_CONDITION},
      {"previous stage row without a clear", {}, 2, ContentsErrorCode::FAIL_CHECK_STAGE_UNLOCK_CONDITION, -1, 0},
      {"previous stage cleared", {}, 2, ContentsErrorCode::SUCCESS, -1, 1},
      {"no main quest row", {}, 3, ContentsErrorCode::FAIL_CHECK_STAGE_UNLOCK_CONDITION},
      {"main quest at it, not at its last step", Stored::MainQuest{.main = 1, .quest = 301, .value = 0, .last = 0}, 3,
       ContentsErrorCode::FAIL_CHECK_STAGE_UNLOCK_CONDITION},
      {"main quest at its last step", Stored::MainQuest{.main = 1, .quest = 301, .value = 1, .last = 1}, 3,
       ContentsErrorCode::SUCCESS},
      {"main quest beyond it", Stored::MainQuest{.main = 1, .quest = 302}, 3, ContentsErrorCode::SUCCESS},
      {"no town hall", {}, 4, ContentsErrorCode::FAIL_CHECK_STAGE_UNLOCK_CONDITION},
      {"town hall below the level", {}, 4, ContentsErrorCode::FAIL_CHECK_STAGE_UNLOCK_CONDITION, 0},
      {"town hall at the level", {}, 4, ContentsErrorCode::SUCCESS, 1},
      {"stage clear of id 0 and a None condition hold for everyone", {}, 5, ContentsErrorCode::SUCCESS},
  };
  // Gives each case a login name of its own, so rows stored for one case do not decide the next.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = Login("start-" + std::to_string(n++));
    if (c.mainQuest) server->Store().Put(Stored::kMainQuest, user, 0, *c.mainQuest);
    // The first value of the row is the level; stage 4 asks for 1, so 0 is refused and 1 accepted.
    if (c.townHall >= 0) server->Store().Put(Stored::kBuildings, user, 1, {c.townHall, 0, 0, 0, 0});
    if (c.stage1Clears >= 0) server->Store().Put(Stored::kStages, user, 1, {c.stage1Clears, {0, 0, 0}});
    EXPECT_EQ(Start(*link, c.stage), c.expected);
    // Only an accepted start can be ended.
    const auto ended = End(*link, c.stage, {1, 1, 1});
    // A refused start must leave nothing behind that an end could use. After the refusal of stage
    // 999, for example, the end has to say NOT_IN_STAGE although its three values are well formed.
    EXPECT_EQ(ended.answer.ErrorCode,
              c.expected == ContentsErrorCode::SUCCESS ? ContentsErrorCode::SUCCESS : ContentsErrorCode::NOT_IN_STAGE);
  }
}

// Follows one first clear through the places where it shows: the answer, the two notifies, the
// stored amounts and the stage list.
TEST_F(StageBattleTest, FirstClearGrantsInitRewardsThroughNotifiesBeforeTheAnswer) {
  auto link = Login("first-clear");
  // Starting from 1000 tells a total from a gain: the reward is 100, so the asset notify and the
  // store must both say 1100.
  PutAmount(server->Store(), user, "assets", 1001, 1000);
  ASSERT_EQ(Start(*link, 1), ContentsErrorCode::SUCCESS);
  // One star is missing, so the perfect reward list must stay empty.
  const auto ended = End(*link, 1, {1, 0, 1});

  ASSERT_EQ(ended.answer.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(ended.answer.StageData);
  EXPECT_EQ(ended.answer.StageData->StageId, 1);
  EXPECT_EQ(ended.answer.StageData->StageClearCount, 1);
  EXPECT_EQ(ended.answer.StageData->StageClearValueList, (std::vector<uint8_t>{1, 0, 1}));
  EXPECT_EQ(Amounts(ended.answer.InitClearRewardList), (std::map<int32_t, int64_t>{{1001, 100}, {7001, 2}}));
  EXPECT_TRUE(ended.answer.PerfectClearRewardList.empty());

  // The item comes as a new item with its total, the wallet kind as an asset total.
  ASSERT_EQ(ended.notifies.size(), 2u);
  // The pointer cast gives null for any other type, so these checks also fix the order: the item
  // notify first, the asset notify second.
  auto* item = dynamic_cast<CG::GCUpdateItemNotifyPacket*>(ended.notifies[0].get());
  ASSERT_TRUE(item && item->Item);
  EXPECT_TRUE(item->IsNew);
  EXPECT_EQ(item->Item->TableId, 7001);
  EXPECT_EQ(item->Item->Amount, 2);
  auto* asset = dynamic_cast<CG::GCPlayerAssetNotifyPacket*>(ended.notifies[1].get());
  ASSERT_TRUE(asset);
  ASSERT_EQ(asset->List.size(), 1u);
  EXPECT_EQ(asset->List[0].TableId, 1001);
  EXPECT_EQ(asset->List[0].Amount, 1100);
  EXPECT_EQ(asset->List[0].ItemType, PellowBase::ItemType::Gold);
  EXPECT_EQ(asset->List[0].Reason, PellowBase::AssetUpdateReason::Stage_Clear);
  // The store is read directly, because the notifies alone would not show that the amounts were
  // saved.
  EXPECT_EQ(GetAmount(server->Store(), user, "assets", 1001), std::optional<int64_t>(1100));
  EXPECT_EQ(GetAmount(server->Store(), user, "items", 7001), std::optional<int64_t>(2));

  // The stage list serves the same record, and the start is used up.
  const auto list = StageList(*link);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].StageClearCount, 1);
  EXPECT_EQ(list[0].StageClearValueList, (std::vector<uint8_t>{1, 0, 1}));
  // The accepted end consumed the start, so the same report sent again is refused.
  EXPECT_EQ(End(*link, 1, {1, 0, 1}).answer.ErrorCode, ContentsErrorCode::NOT_IN_STAGE);
}

// Stars add up over clears and are never lost. Stage 1 reported as {1,0,1}, {0,0,0}, {0,1,0} holds
// {1,0,1}, {1,0,1}, {1,1,1}. The perfect reward therefore comes with the third clear, although
// that report carried a single star.
TEST_F(StageBattleTest, RepeatedClearsCountUpKeepStarsAndGiveEachRewardKindOnce) {
  struct Clear {
    // What the client reports for this clear; stars below is the stored result after merging it
    // with the earlier ones.
    std::vector<uint8_t> sent;
    int32_t count;
    std::vector<uint8_t> stars;
    bool init;
    bool perfect;
  };
  struct Case {
    const char* name;
    std::vector<Clear> clears;
  };
  // A stage with three stars is not started again (checked with the tickets).
  const Case cases[] = {
      {"stars gathered over clears",
       {{{1, 0, 1}, 1, {1, 0, 1}, true, false},
        {{0, 0, 0}, 2, {1, 0, 1}, false, false},
        {{0, 1, 0}, 3, {1, 1, 1}, false, true}}},
      {"perfect on the first clear", {{{1, 1, 1}, 1, {1, 1, 1}, true, true}}},
      {"a clear without stars", {{{0, 0, 0}, 1, {0, 0, 0}, true, false}, {{0, 1, 0}, 2, {0, 1, 0}, false, false}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = Login("repeat-" + std::to_string(n++));
    // Each clear needs a Start of its own, since an accepted end uses the start up.
    for (const Clear& clear : c.clears) {
      SCOPED_TRACE(clear.count);
      ASSERT_EQ(Start(*link, 1), ContentsErrorCode::SUCCESS);
      const auto ended = End(*link, 1, clear.sent);
      ASSERT_EQ(ended.answer.ErrorCode, ContentsErrorCode::SUCCESS);
      ASSERT_TRUE(ended.answer.StageData);
      EXPECT_EQ(ended.answer.StageData->StageClearCount, clear.count);
      EXPECT_EQ(ended.answer.StageData->StageClearValueList, clear.stars);
      EXPECT_EQ(ended.answer.InitClearRewardList.empty(), !clear.init);
      // The maps are compared whole, so the second perfect reward of stage 1, with id 0 and amount
      // 0, must not turn up as an entry.
      EXPECT_EQ(Amounts(ended.answer.PerfectClearRewardList),
                clear.perfect ? (std::map<int32_t, int64_t>{{3001, 20}}) : (std::map<int32_t, int64_t>{}));
      // Nothing granted, nothing told.
      EXPECT_EQ(ended.notifies.empty(), !clear.init && !clear.perfect);
      // Reading the list after each clear shows that the merged stars were stored, not just put
      // into the answer.
      const auto list = StageList(*link);
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0].StageClearCount, clear.count);
      EXPECT_EQ(list[0].StageClearValueList, clear.stars);
    }
  }
}

// A report needs a start of the same stage and exactly three values, each 0 or 1.
TEST_F(StageBattleTest, EndIsRefusedWithoutAMatchingStartOrWithMalformedClearValues) {
  struct Case {
    const char* name;
    int32_t started;  // 0: no start
    int32_t ended;
    std::vector<uint8_t> values;
    ContentsErrorCode expected;
  };
  // Stage 5 serves as the other stage because its conditions hold for a new account, so its start
  // is accepted.
  const Case cases[] = {
      {"no start", 0, 1, {1, 1, 1}, ContentsErrorCode::NOT_IN_STAGE},
      {"another stage started", 5, 1, {1, 1, 1}, ContentsErrorCode::NOT_IN_STAGE},
      {"two values", 1, 1, {1, 1}, ContentsErrorCode::FAIL_CHECK_STAGE_DATA},
      {"four values", 1, 1, {1, 1, 1, 1}, ContentsErrorCode::FAIL_CHECK_STAGE_DATA},
      {"no values", 1, 1, {}, ContentsErrorCode::FAIL_CHECK_STAGE_DATA},
      {"a value of 2", 1, 1, {1, 2, 0}, ContentsErrorCode::FAIL_CHECK_STAGE_DATA},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = Login("refused-" + std::to_string(n++));
    if (c.started) {
      ASSERT_EQ(Start(*link, c.started), ContentsErrorCode::SUCCESS);
    }
    const auto ended = End(*link, c.ended, c.values);
    EXPECT_EQ(ended.answer.ErrorCode, c.expected);
    EXPECT_TRUE(ended.notifies.empty());
    EXPECT_FALSE(ended.answer.StageData);
    // A refusal must not even create a stage row without clears.
    EXPECT_FALSE(server->Store().Has(Stored::kStages, user, c.ended));
    // A refused report leaves the started battle open for a sound one.
    if (c.started == c.ended) {
      // The first two cases skip this, because their started values 0 and 5 differ from the ended
      // stage 1.
      EXPECT_EQ(End(*link, c.ended, {1, 0, 0}).answer.ErrorCode, ContentsErrorCode::SUCCESS);
    }
  }
}

// The least battle time is measured from the stored start, so the test moves that start back
// instead of waiting.
TEST_F(StageBattleTest, AnEndSoonerThanABattleLastsIsRefused) {
  ServerOptions options{0, 0};
  options.assetsPath = assets.string();
  options.minBattleSeconds = 30;
  // The new server is built first and the assignment then destroys any server held before. Login
  // has to follow Start so that it reaches this one.
  server = std::make_unique<StandInServer>(options);
  server->Start();
  auto link = Login("too-soon");
  ASSERT_EQ(Start(*link, 1), ContentsErrorCode::SUCCESS);
  // Three stars the moment the battle began.
  const auto soon = End(*link, 1, {1, 1, 1});
  EXPECT_EQ(soon.answer.ErrorCode, ContentsErrorCode::ABUSE_ELAPSED_TIME);
  EXPECT_TRUE(soon.notifies.empty());
  EXPECT_FALSE(server->Store().Has(Stored::kStages, user, 1));
  EXPECT_TRUE(LogsContain("under the least 30 s"));
  // The same start, 31 s ago by the server's clock, may end.
  auto started = server->Store().Get(Stored::kStageStart, user, 0);
  // The refused end must have left the start row in place; otherwise there would be no start to
  // move back.
  ASSERT_TRUE(started);
  // The time is in milliseconds, so this takes off 31 s, one more than the least 30.
  started->at -= 31'000;
  server->Store().Put(Stored::kStageStart, user, 0, *started);
  EXPECT_EQ(End(*link, 1, {1, 1, 1}).answer.ErrorCode, ContentsErrorCode::SUCCESS);
}

// Runs against the real tables, so it checks codes and that a reward exists, but no amounts: those
// belong to the tables.
TEST_F(StageBattleTest, ShippedTablesOpenTheFirstStageOnly) {
  const char* env = std::getenv("VANTREL_ASSETS");
  // An unset and an empty variable are treated alike, and the test is skipped rather than failed.
  if (!env || !*env) GTEST_SKIP() << "VANTREL_ASSETS is not set";
  StartServer("");
  auto link = Login("shipped");
  EXPECT_EQ(Start(*link, 2), ContentsErrorCode::FAIL_CHECK_STAGE_UNLOCK_CONDITION);
  ASSERT_EQ(Start(*link, 1), ContentsErrorCode::SUCCESS);
  const auto ended = End(*link, 1, {1, 1, 1});
  EXPECT_EQ(ended.answer.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(ended.answer.InitClearRewardList.empty());
  EXPECT_EQ(Start(*link, 2), ContentsErrorCode::SUCCESS);
}

// A start costs 2 tickets, the cap is 3 and a ticket charges in 600 s. A base 1500 s back means
// two tickets and 300 s of the next; after paying, the base is 300 s back. With 90000 s and 5
// extra the count is 3 + 5, and 6 remain, which is the cap and 3 extra.
TEST_F(StageBattleTest, AStartSpendsStageTicketsKeepingTheChargeUnderWayAndRefusesAThreeStarStage) {
  WriteAssets("stage-tickets", {{"StageTable.json", kStageTable},
                                {"ItemTable.json", kItemTable},
                                {"CommonConfigTable.json", R"({"keyValues": {"StageTicketConsume": 2,
                                    "MaxStageTicketDefault": 3, "StageTicketChargeMinute": 10}})"}});
  StartServer(assets.string());
  // Read once for all cases, so the rows and the expected ages share one reference.
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  const auto stage = PellowBase::TicketType::Stage;
  using Charge = RewardRows::TicketCharge;
  struct Case {
    const char* name;
    // A row holds the second the charge is counted from and the tickets above the cap.
    std::optional<Charge> row;  // none: a full cap
    ContentsErrorCode expected;
    int64_t baseAfter;  // seconds before now; -1 when the count stays above the cap
    int64_t extraAfter;
  };
  const Case cases[] = {
      {"a full cap keeps one", {}, ContentsErrorCode::SUCCESS, 600, 0},
      {"two charged and half of the next", Charge{now - 1500, 0}, ContentsErrorCode::SUCCESS, 300, 0},
      {"one charged", Charge{now - 700, 0}, ContentsErrorCode::NOT_ENOUGH_STAGE_TICKET, 700, 0},
      {"five above the cap", Charge{now - 90000, 5}, ContentsErrorCode::SUCCESS, -1, 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = Login("tickets-" + std::to_string(n++));
    if (c.row) RewardRows::PutTickets(server->Store(), user, stage, *c.row);
    EXPECT_EQ(Start(*link, 1), c.expected);
    // A refused start must not announce tickets, since none were spent.
    EXPECT_EQ(lastStartNotified, c.expected == ContentsErrorCode::SUCCESS);
    auto row = RewardRows::FindTickets(server->Store(), user, stage);
    if (!c.row && c.expected != ContentsErrorCode::SUCCESS) continue;
    ASSERT_TRUE(row.has_value());
    if (c.baseAfter >= 0) {
      // The server reads its clock a little later than now was taken, hence the 2 s of tolerance.
      EXPECT_NEAR(static_cast<double>(now - row->baseSeconds), static_cast<double>(c.baseAfter), 2.0);
    }
    EXPECT_EQ(row->extra, c.extraAfter);
  }
  auto link = Login("three-stars");
  // This account has no ticket row and so a full cap; the refusal can come from the three stars
  // alone.
  server->Store().Put(Stored::kStages, user, 1, {2, {1, 1, 1}});
  EXPECT_EQ(Start(*link, 1), ContentsErrorCode::ALREADY_CLEARED_STAGE_MAX_STAR);
  EXPECT_FALSE(lastStartNotified);
}

// The server still answers when its table folder does not exist: stage 1, open to a new account
// otherwise, becomes an invalid id.
TEST_F(StageBattleTest, MissingTablesRefuseEveryStageWithALogLine) {
  StartServer((assets / "nowhere").string());
  auto link = Login("no-tables");
  EXPECT_EQ(Start(*link, 1), ContentsErrorCode::INVALID_STAGE_ID);
  EXPECT_TRUE(LogsContain("StageTable.json cannot be opened"));
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
