// The station on the stand-in, over loopback: a new account's slots with the
// merchant mission first; a trade that takes its items under the daily
// count; collection only after the end; the refusals of a busy slot, a spent
// day and an early list refresh; the slots kept over a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "engine/core/DateTime.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Plays station missions through real requests against a server in the same process and compares
// the answers with the rows in its store. A mission goes from idle through StartSlot to running
// and through EndSlot to collected; Finish stands in for the waiting, since the clock is frozen.
// The tests share the store's mission row for each slot and one row for the day, and overwrite
// these to reach states that play would take long to reach. Info is called before slot rows are
// read or replaced, so that the account's first draw is already done.
constexpr const char* kMissionTable = R"({"datas": [
  {"Id": 1, "MissionLevelGroupIndex": 1, "MissionType": 1, "DispatchRequireTime": 600, "RewardItemID": 1001,
   "RewardItemCount": 500, "MissionPickRate": 50},
  {"Id": 2, "MissionLevelGroupIndex": 1, "MissionType": 2, "MerchantRequestItem_array": [5001],
   "MerchantRequestItemCount_array": [10], "RewardItemID": 3001, "RewardItemCount": 20, "MissionPickRate": 50},
  {"Id": 3, "MissionLevelGroupIndex": 1, "MissionType": 1, "DispatchRiderConditionCount": 1,
   "DispatchMountConditionCount": 2, "DispatchSubCondition_array": [1, 2], "DispatchSubValue_array": [1, 2],
   "DispatchSubCount_array": [1, 1], "DispatchRequireTime": 600, "RewardItemID": 1001, "RewardItemCount": 500},
  {"Id": 4, "MissionLevelGroupIndex": 1, "MissionType": 3, "MerchantRequestCharacterCondition_array": [1, 2],
   "MerchantRequestCharacterValue_array": [1, 2], "MerchantRequestCharacterCount": 1, "DispatchRequireTime": 600,
   "RewardItemID": 3001, "RewardItemCount": 40}
]})";
// Mounts 11, 13 and 14 are of fire (1), 12, 15, 16 and 18 of ice (2).
constexpr const char* kMountTable = R"({"datas": [{"Id": 11, "ElementType": 1}, {"Id": 12, "ElementType": 2},
  {"Id": 13, "ElementType": 1}, {"Id": 14, "ElementType": 1}, {"Id": 15, "ElementType": 2},
  {"Id": 16, "ElementType": 2}, {"Id": 18, "ElementType": 2}]})";
// Items 3001 and 2001 both pay diamond costs, 3001 first. Item 5001 is what the merchant mission 2
// asks for, ten at a time, and 3001 is also what that mission pays out.
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 2001, "Type": 2},
  {"Id": 3001, "Type": 3}, {"Id": 5001, "Type": 5}]})";
// Three slots share two starts a day, so the day can run out while a slot is still idle. A redraw
// of one slot costs 50 diamonds.
constexpr const char* kBuildingConfig =
    R"({"keyValues": {"StationBaseMissionSlotCount": 3, "StationMaxMissionDailyCount": 2,
      "StationMissionRefreshCost": 50}})";

class RanchStationTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("ranch-station", {{"BuildingMissionTable.json", kMissionTable},
                                  {"ItemTable.json", kItemTable},
                                  {"MountTable.json", kMountTable},
                                  {"BuildingConfigTable.json", kBuildingConfig},
                                  {"BuildingTimeReduceTable.json", R"({"datas": [{"Id": 1, "ItemId": 3001}]})"},
                                  {"CommonConfigTable.json", R"({"keyValues": {"ImmediatelyCompleteConstant": 10}})"}});
    // The clock stands still, so a running slot stays running however slow
    // the machine is; Finish moves a slot's end into the past instead.
    const int64_t fixed = Engine::DateTime::UtcNow().ToUnixSeconds();
    // The lambdas hold the second by value because they outlive SetUp. Both clocks get the same
    // moment, and they are set before the server starts, so it does not see time move.
    Engine::DateTime::SetClocks([fixed] { return Engine::DateTime::FromUnixSeconds(fixed); },
                                [fixed] { return Engine::DateTime::FromUnixSeconds(fixed); });
    db = assets / "players.db";
    Start();
    link = Login("trader");
    server->Store().Put(Stored::kBuildings, user, 3, {1, 0, 0, 0, 0});
  }
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
    // The clocks are static state of DateTime and would stay frozen for later tests in the same
    // process, so they are cleared once the fixture is down.
    Engine::DateTime::SetClocks({}, {});
  }
  // Uses the same assets and database path on every call, so a second Start after a Stop opens the
  // rows the first server left.
  void Start() { StartServer(assets.string(), {}, db.string()); }
  void Hold(int32_t id, int64_t amount) { PutAmount(server->Store(), user, "assets", id, amount); }
  // An item without a row counts as zero, so a zero here covers both a spent item and one the
  // account was not given.
  int64_t Held(int32_t id) { return GetAmount(server->Store(), user, "assets", id).value_or(0); }
  // Hides the fixture's Ask of the same name and supplies the link, hence the qualified call
  // inside. The link must be set, so this cannot be used between link.reset() and the next Login.
  template <class Ans, class Req>
  Ans Ask(const Req& req, CGPacketId answer) {
    return ServerFixture::Ask<Ans>(*link, req, answer);
  }
  CG::GCMissionDataAnsPacket Info() {
    return Ask<CG::GCMissionDataAnsPacket>(CG::CGMissionDataReqPacket{}, CGPacketId::GC_MissionDataAnsPacketId);
  }
  // The characters travel as a set: they arrive sorted and without repeats, whatever order a test
  // lists them in.
  CG::GCStartMissionAnsPacket StartSlot(uint8_t slot, std::set<int64_t> characters = {}) {
    CG::CGStartMissionReqPacket req;
    req.SlotIndex = slot;
    req.CharacterSet = std::move(characters);
    return Ask<CG::GCStartMissionAnsPacket>(req, CGPacketId::GC_StartMissionAnsPacketId);
  }
  CG::GCEndMissionAnsPacket EndSlot(uint8_t slot) {
    CG::CGEndMissionReqPacket req;
    req.SlotIndex = slot;
    return Ask<CG::GCEndMissionAnsPacket>(req, CGPacketId::GC_EndMissionAnsPacketId);
  }
  // Moves a started slot's end into the past.
  void Finish(int64_t slot) {
    auto row = server->Store().Get(Stored::kMissions, user, slot);
    // A failed ASSERT leaves only Finish, not the calling test, which then goes on with the slot
    // unchanged.
    ASSERT_TRUE(row);
    const int64_t start = row->start;
    // Both times are counted from the old start: a start of 10,000,000 becomes 6,400,000 with an
    // end of 9,999,000. The end thus lies before the frozen present while still following the
    // start.
    row->start = start - 3'600'000;
    row->end = start - 1000;
    server->Store().Put(Stored::kMissions, user, slot, *row);
  }

  // Hero 1; mounts 11 and 18 (grade 2), 12, 13 and 16 (grade 1), 14 (a row
  // never collected) and 15 (grade 3, working at building 4); slot 0 holds the
  // dispatch 3, slot 1 the character merchant 4 and slot 2 a running dispatch
  // with mount 16 away on it.
  void HoldCharacters() {
    // The account's opening draw has to come first; the rows written below then replace what it
    // drew.
    Info();
    auto& store = server->Store();
    store.Put(Stored::kHeroes, user, 1, {});
    // The first element names std::pair so that the type of the list can be deduced; the bare
    // braces after it convert to that type. Grade 0 is what marks mount 14 as never collected.
    for (auto [id, grade] : {std::pair{11, 2}, {12, 1}, {13, 1}, {14, 0}, {15, 3}, {16, 1}, {18, 2}})
      store.Put(Stored::kMounts, user, id, {.amount = 1, .grade = grade});
    store.Put(Stored::kResidents, user, 4, {{15, 0, 0, 0, 0}, {1, 0, 0, 0, 0}});
    // Missions 3 and 4 have no pick rate in the table, so they are placed by hand and not left to
    // a draw. Without complete set, the slot is idle.
    store.Put(Stored::kMissions, user, 0, {.mission = 3, .characters = {}});
    store.Put(Stored::kMissions, user, 1, {.mission = 4, .characters = {}});
    // Complete is 1 from the start of a mission, and these times are long past. Mount 16 still
    // counts as away, so reaching the end does not free a character while the slot is uncollected.
    store.Put(Stored::kMissions, user, 2,
              {.mission = 1, .complete = 1, .start = 1000, .end = 2000, .characters = {16}});
  }
  // A missing row reads as a default mission, which looks idle.
  Stored::Mission Slot(int64_t slot) {
    return server->Store().Get(Stored::kMissions, user, slot).value_or(Stored::Mission{});
  }
  // The day is one row under key 0 for all slots. Its count goes up when a mission starts, not
  // when it is collected.
  int64_t StartsToday() {
    return server->Store().Get(Stored::kStationDay, user, 0).value_or(Stored::StationDay{}).completeCount;
  }

  std::filesystem::path db;
  std::unique_ptr<GameLink> link;
};

// Mission 3 asks for one rider and two mounts, and among the mounts one of fire and one of grade
// 2. Here sub-condition 1 compares the element and 2 the grade, the reverse of the merchant's
// conditions in mission 4.
TEST_F(RanchStationTest, ADispatchTakesExactlyTheRidersAndMountsItsRowAsksOfTheAccountsFreeCharacters) {
  HoldCharacters();
  struct Case {
    const char* what;
    std::set<int64_t> characters;
    ContentsErrorCode code;
  };
  // Mount 11 is of fire and of grade 2, so it meets both sub-conditions alone. The cases for a
  // lacking, working or absent character include it, which leaves the other character as the cause
  // of the refusal.
  const Case refused[] = {
      {"no one", {}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"a mount short", {1, 11}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"a mount too many", {1, 11, 12, 13}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"no rider", {11, 12, 13}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"a hero the account lacks", {1, 2, 11}, ContentsErrorCode::DISPATCH_NOT_FOUND_OWN_NPC},
      {"a mount the account lacks", {1, 11, 999}, ContentsErrorCode::DISPATCH_NOT_FOUND_OWN_NPC},
      {"a mount never collected", {1, 11, 14}, ContentsErrorCode::DISPATCH_NOT_FOUND_OWN_NPC},
      {"a negative id", {-11, 1, 11}, ContentsErrorCode::DISPATCH_NOT_FOUND_OWN_NPC},
      {"no mount of the grade", {1, 12, 13}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"no mount of fire", {1, 12, 18}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"a mount working at a building", {1, 11, 15}, ContentsErrorCode::ALREADY_BUILDING_ASSIGNED},
      {"a mount away on another mission", {1, 11, 16}, ContentsErrorCode::ALREADY_DISPATCHED_NPC},
  };
  // Since a refusal changes neither the slot nor the day, the cases do not affect one another and
  // could run in any order.
  for (const Case& c : refused) {
    const auto ans = StartSlot(0, c.characters);
    EXPECT_EQ(ans.ErrorCode, c.code) << c.what;
    EXPECT_EQ(Slot(0).complete, 0) << c.what << ": the slot stays idle";
    EXPECT_TRUE(Slot(0).characters.empty()) << c.what;
    EXPECT_EQ(StartsToday(), 0) << c.what << ": the day's count stays";
  }

  // Hero 1 is the rider; mount 11 covers both fire and grade 2, and mount 12, of ice and grade 1,
  // only makes up the number.
  const auto started = StartSlot(0, {1, 11, 12});
  ASSERT_EQ(started.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Slot(0).characters, (std::vector<int64_t>{1, 11, 12}));
  EXPECT_EQ(started.CharacterSet, (std::set<int64_t>{1, 11, 12}));
  EXPECT_EQ(StartsToday(), 1);

  // The same characters cannot also go on the character merchant.
  EXPECT_EQ(StartSlot(1, {12}).ErrorCode, ContentsErrorCode::ALREADY_DISPATCHED_NPC);
  EXPECT_EQ(Slot(1).complete, 0);
  // The refused start of slot 1 spends nothing of the day; the one counted is that of slot 0.
  EXPECT_EQ(StartsToday(), 1);
}

// Mission 4 takes a single mount that meets both conditions at once: condition 1 is the grade with
// value 1, condition 2 the element with value 2, ice. Mount 12 fits with grade 1 and ice.
TEST_F(RanchStationTest, ACharacterMerchantTakesOneMountMeetingEveryCondition) {
  HoldCharacters();
  struct Case {
    const char* what;
    std::set<int64_t> characters;
    ContentsErrorCode code;
  };
  // Mount 16 has the same element and grade as mount 12, which is accepted below, so only its
  // other mission stands in the way.
  const Case refused[] = {
      {"no one", {}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"a mount of fire", {11}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"a hero", {1}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"two mounts", {12, 13}, ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION},
      {"a mount the account lacks", {17}, ContentsErrorCode::DISPATCH_NOT_FOUND_OWN_NPC},
      {"a mount working at a building", {15}, ContentsErrorCode::ALREADY_BUILDING_ASSIGNED},
      {"a mount away on another mission", {16}, ContentsErrorCode::ALREADY_DISPATCHED_NPC},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(StartSlot(1, c.characters).ErrorCode, c.code) << c.what;
    EXPECT_EQ(Slot(1).complete, 0) << c.what;
    EXPECT_EQ(StartsToday(), 0) << c.what;
  }
  ASSERT_EQ(StartSlot(1, {12}).ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Slot(1).characters, (std::vector<int64_t>{12}));
}

// Follows slot 0 through both starts of the day. The order matters: each step relies on the items,
// the count and the slot state the one before left behind.
TEST_F(RanchStationTest, ATradeTakesItsItemsIsCollectedAfterItsEndAndTheDayRunsOut) {
  auto info = Info();
  ASSERT_EQ(info.MissionDataList.size(), 3u);
  EXPECT_EQ(info.MissionDataList[0].MissionId, 2) << "a new account's first slot trades";
  EXPECT_EQ(info.MissionCompleteCount, 0);
  EXPECT_GT(info.MissionResetTime, Engine::DateTime::UtcNow());

  // Mission 2 asks for ten of item 5001 and the account holds none yet. With 12 held, the start
  // below takes ten and leaves two.
  EXPECT_EQ(StartSlot(0).ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  Hold(5001, 12);
  const auto started = StartSlot(0);
  ASSERT_EQ(started.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(started.MissionCompleteCount, 1);
  EXPECT_EQ(Held(5001), 2);
  EXPECT_EQ(StartSlot(0).ErrorCode, ContentsErrorCode::INVALID_BUILDING_STATE) << "already running";
  EXPECT_EQ(EndSlot(0).ErrorCode, ContentsErrorCode::NOT_MISSION_COMPLETED) << "before its end";

  Finish(0);
  const auto ended = EndSlot(0);
  ASSERT_EQ(ended.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(ended.RewardInfoList.size(), 1u);
  EXPECT_EQ(Held(3001), 20);
  ASSERT_TRUE(ended.NewMissionData) << "a start is left today: the slot draws again";

  // The second start spends the day; its collection closes the slot.
  const uint8_t next = 0;
  // The redrawn slot may hold mission 1 or 2. Ten of item 5001 cover another trade, and mission 1
  // asks for no characters, so the start succeeds with either.
  Hold(5001, 10);
  ASSERT_EQ(StartSlot(next).ErrorCode, ContentsErrorCode::SUCCESS);
  // Slot 1 has not run today, but the limit of two counts starts over the whole station.
  EXPECT_EQ(StartSlot(1).ErrorCode, ContentsErrorCode::OVER_MAX_MISSION_COMPLETE_COUNT);
  Finish(next);
  const auto last = EndSlot(next);
  ASSERT_EQ(last.ErrorCode, ContentsErrorCode::SUCCESS);
  // With no start left the collected slot gets no new mission and stays closed until a new day.
  EXPECT_FALSE(last.NewMissionData);
  EXPECT_EQ(Ask<CG::GCRefreshMissionListAnsPacket>(CG::CGRefreshMissionListReqPacket{},
                                                   CGPacketId::GC_RefreshMissionListAnsPacketId)
                .ErrorCode,
            ContentsErrorCode::NOT_MISSION_RESET_TIME_YET);

  // The slots and the day's count outlive the server.
  link.reset();
  // The client goes before its server. Start then opens the same database, and the same login name
  // leads back to the same account.
  server->Stop();
  Start();
  link = Login("trader");
  info = Info();
  EXPECT_EQ(info.MissionCompleteCount, 2);
  ASSERT_EQ(info.MissionDataList.size(), 3u);
  EXPECT_EQ(info.MissionDataList[next].ReceivedReward, 1);
}

// The cost of 50 is taken across two items: 30 of 3001 are used up, the other 20 come from the 30
// of 2001, and 10 remain.
TEST_F(RanchStationTest, ARefreshRedrawsAnIdleSlotForDiamondsAndAPassedResetOpensANewDay) {
  Info();
  CG::CGRefreshMissionReqPacket refresh;
  refresh.SlotIndex = 1;
  EXPECT_EQ(Ask<CG::GCRefreshMissionAnsPacket>(refresh, CGPacketId::GC_RefreshMissionAnsPacketId).ErrorCode,
            ContentsErrorCode::NOT_ENOUGH_ITEM);
  Hold(3001, 30);
  Hold(2001, 30);
  const auto ans = Ask<CG::GCRefreshMissionAnsPacket>(refresh, CGPacketId::GC_RefreshMissionAnsPacketId);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(ans.MissionData);
  EXPECT_EQ(Held(3001), 0) << "free diamonds first";
  EXPECT_EQ(Held(2001), 10);

  // Two starts used and a reset time of 1000, long past, so the list refresh may open a new day
  // and set the count back to 0.
  server->Store().Put(Stored::kStationDay, user, 0, {2, 1000});
  const auto day = Ask<CG::GCRefreshMissionListAnsPacket>(CG::CGRefreshMissionListReqPacket{},
                                                          CGPacketId::GC_RefreshMissionListAnsPacketId);
  ASSERT_EQ(day.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(day.MissionCompleteCount, 0);
  EXPECT_GT(day.MissionResetTime, Engine::DateTime::UtcNow());
  EXPECT_EQ(day.MissionDataList.size(), 3u);
}

// Sets up one slot in each state before the day turns: slot 0 runs a trade, slot 1 is left as
// drawn, and slot 2 is closed.
TEST_F(RanchStationTest, ANewDayKeepsIdleAndRunningMissionsAndRedrawsClosedSlots) {
  Info();
  Hold(5001, 10);
  ASSERT_EQ(StartSlot(0).ErrorCode, ContentsErrorCode::SUCCESS);
  auto idle = server->Store().Get(Stored::kMissions, user, 1);
  auto closed = server->Store().Get(Stored::kMissions, user, 2);
  ASSERT_TRUE(idle && closed);
  // The received mark alone closes the slot, so the test needs no full run through start, end and
  // collection.
  closed->received = 1;
  server->Store().Put(Stored::kMissions, user, 2, *closed);
  server->Store().Put(Stored::kStationDay, user, 0, {1, 1000});
  const auto day = Ask<CG::GCRefreshMissionListAnsPacket>(CG::CGRefreshMissionListReqPacket{},
                                                          CGPacketId::GC_RefreshMissionListAnsPacketId);
  ASSERT_EQ(day.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(day.MissionDataList.size(), 3u);
  EXPECT_EQ(day.MissionDataList[0].Complete, 1) << "the running trade runs on";
  EXPECT_EQ(day.MissionDataList[1].MissionId, idle->mission) << "the idle mission stays";
  EXPECT_EQ(day.MissionDataList[1].Complete, 0);
  // The draw may give the same mission again, so the cleared mark shows the redraw and not a
  // changed id.
  EXPECT_EQ(day.MissionDataList[2].ReceivedReward, 0) << "the closed slot draws again";
  EXPECT_GT(day.MissionDataList[2].MissionId, 0);
}

// Replaces the server that SetUp started with one that seeds local play, on a database of its own,
// so the rows of the trader account are not there. It goes into the fixture's server member, which
// the helpers and TearDown use. The clock stays frozen.
TEST_F(RanchStationTest, LocalPlayMeetsADayAlreadyOverAndItsNewDayKeepsTheMerchant) {
  link.reset();
  server->Stop();
  ServerOptions options{0, 0};
  options.assetsPath = assets.string();
  options.dbPath = (assets / "local.db").string();
  // Start passes no such option, which is why the options are filled in here by hand.
  options.seedLocalPlay = true;
  server = std::make_unique<StandInServer>(options);
  server->Start();
  link = Login("local");
  const auto info = Info();
  // The clock does not move, so the seeded reset time must itself lie in the past for this to
  // hold.
  EXPECT_LT(info.MissionResetTime, Engine::DateTime::UtcNow()) << "the window asks for the new day at once";
  ASSERT_EQ(info.MissionDataList.size(), 3u);
  EXPECT_EQ(info.MissionDataList[0].MissionId, 2);
  const auto day = Ask<CG::GCRefreshMissionListAnsPacket>(CG::CGRefreshMissionListReqPacket{},
                                                          CGPacketId::GC_RefreshMissionListAnsPacketId);
  ASSERT_EQ(day.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_GT(day.MissionResetTime, Engine::DateTime::UtcNow());
  ASSERT_EQ(day.MissionDataList.size(), 3u);
  EXPECT_EQ(day.MissionDataList[0].MissionId, 2) << "the seeded merchant is still there to trade";
}

TEST_F(RanchStationTest, DiamondsEndARunningMissionNowAndAnIdleSlotIsRefused) {
  Info();
  CG::CGMissionReduceEndTimeReqPacket reduce;
  reduce.SlotIndex = 0;
  reduce.ItemTableId = 3001;
  // Captures the request by reference and sends the same one each time, so the three answers
  // differ only by what the store holds.
  auto ask = [&] {
    return Ask<CG::GCMissionReduceEndTimeAnsPacket>(reduce, CGPacketId::GC_MissionReduceEndTimeAnsPacketId);
  };
  EXPECT_EQ(ask().ErrorCode, ContentsErrorCode::INVALID_BUILDING_STATE) << "not started";
  Hold(5001, 10);
  ASSERT_EQ(StartSlot(0).ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ask().ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  Hold(3001, 10);
  const auto ans = ask();
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.SlotIndex, 0);
  // The end may equal the frozen present exactly, hence not strictly less. That is enough for
  // EndSlot below to collect without Finish.
  EXPECT_LE(ans.EndTime, Engine::DateTime::UtcNow());
  // Checked before the collection, because this trade pays 20 of the same item. One second at a
  // constant of 10 costs the 10 held.
  EXPECT_EQ(Held(3001), 0) << "one second left costs one step of the constant";
  EXPECT_EQ(EndSlot(0).ErrorCode, ContentsErrorCode::SUCCESS);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
