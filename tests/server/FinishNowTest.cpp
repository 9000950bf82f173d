// Finishing a running timer now with diamonds: one cost for the same time
// left, whether the timer is a craft, a station mission or a building's
// level-up, at the edges of the ten-minute step.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"
#include "engine/core/DateTime.h"
#include "server/FinishNowCost.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Both tests walk this table, so the plain function and the server's three timers are held to the
// same costs. A cost is the number of started 600'000 ms steps times 10: 600'001 ms has started
// two steps and costs 20.
struct CostCase {
  int64_t remainingMs;
  int64_t cost;  // with a constant of 10
};
// Nothing left, a millisecond, one step to the millisecond and one over, two steps and one over, an hour.
constexpr CostCase kCases[] = {{0, 0},        {1, 10},         {599'999, 10},   {600'000, 10},
                               {600'001, 20}, {1'200'000, 20}, {1'200'001, 30}, {3'600'000, 60}};

TEST(FinishNowCost, AStartedTenMinutesCountsWhole) {
  // The streamed time names the failing row, since the loop goes on after a mismatch.
  for (const CostCase& c : kCases) EXPECT_EQ(FinishNowCost(c.remainingMs, 10), c.cost) << c.remainingMs << " ms";
  EXPECT_EQ(FinishNowCost(-5, 10), 0) << "a timer already past costs nothing";
}

// Must equal the 3600 seconds that the recipe, the mission and the level rows below give, because
// the test reaches a wanted remainder by subtracting from it.
constexpr int64_t kHourMs = 3'600'000;
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 2001, "Type": 2},
  {"Id": 3001, "Type": 3}]})";
constexpr const char* kRecipeTable =
    R"({"datas": [{"Id": 1, "CraftResultItemID": 1001, "CraftResultItemCount": 1, "CraftRequireTime": 3600}]})";
constexpr const char* kCraftTable = R"({"datas": [{"Id": 1, "CraftLevelGroupIndex": 1, "CraftRecipeID_array": [1]}]})";
// One mission row, so the list the test asks for holds one entry and slot 0 is the one to start.
constexpr const char* kMissionTable = R"({"datas": [{"Id": 1, "MissionLevelGroupIndex": 1, "MissionType": 1,
  "DispatchRequireTime": 3600, "RewardItemID": 1001, "RewardItemCount": 1, "MissionPickRate": 1}]})";
// The seven running cases level the same building up seven times, and each level-up must last 3600
// seconds. Adding cases to kCases uses up more of these rows.
constexpr const char* kLevelTable = R"({"datas": [{"Id": 1, "BuildingID": 9, "Level": 0},
  {"Id": 2, "BuildingID": 9, "Level": 1, "RequireTime": 3600}, {"Id": 3, "BuildingID": 9, "Level": 2, "RequireTime": 3600},
  {"Id": 4, "BuildingID": 9, "Level": 3, "RequireTime": 3600}, {"Id": 5, "BuildingID": 9, "Level": 4, "RequireTime": 3600},
  {"Id": 6, "BuildingID": 9, "Level": 5, "RequireTime": 3600}, {"Id": 7, "BuildingID": 9, "Level": 6, "RequireTime": 3600},
  {"Id": 8, "BuildingID": 9, "Level": 7, "RequireTime": 3600}, {"Id": 9, "BuildingID": 9, "Level": 8, "RequireTime": 3600},
  {"Id": 10, "BuildingID": 9, "Level": 9}]})";
// With a base of one craft slot and one mission slot, a case has to collect what it started before
// the next can start. The daily count of 100 leaves room for the seven missions.
constexpr const char* kBuildingConfig = R"({"keyValues": {"ForgeBaseCraftSlotCount": 1,
  "StationBaseMissionSlotCount": 1, "StationMaxMissionDailyCount": 100}})";

// The server's clock, moved by the test only.
std::atomic<int64_t> gNowMs{0};

// Runs the server on a clock that stands still unless the test moves it, so a remainder can be set
// to the millisecond.
class FinishNowTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // Integer division drops the milliseconds: a time ending in 12'345 ms becomes one ending in
    // 12'000.
    gNowMs = Engine::DateTime::UtcNow().ToUnixMilliseconds() / 1000 * 1000;
    auto clock = [] { return Engine::DateTime::FromUnixMilliseconds(gNowMs.load()); };
    // Set before the login, so that the account's times come from the test's clock from the start.
    // Both clocks get the same function.
    Engine::DateTime::SetClocks(clock, clock);
    WriteAssets("finish-now", {{"ItemTable.json", kItemTable},
                               {"BuildingCraftRecipeTable.json", kRecipeTable},
                               {"BuildingCraftTable.json", kCraftTable},
                               {"BuildingMissionTable.json", kMissionTable},
                               {"BuildingLevelTable.json", kLevelTable},
                               {"BuildingConfigTable.json", kBuildingConfig},
                               {"BuildingTimeReduceTable.json", R"({"datas": [{"Id": 1, "ItemId": 3001}]})"},
                               {"CommonConfigTable.json", R"({"keyValues": {"ImmediatelyCompleteConstant": 10}})"}});
    link = Login("hurried");
    server->Store().Put(Stored::kBuildingsSeeded, user, 0, {});
    server->Store().Put(Stored::kItemsSeeded, user, 0, {});
    // Buildings 3 and 16 are stored directly; building 9, the one levelled up, is created by
    // request in the test.
    for (int id : {3, 16}) server->Store().Put(Stored::kBuildings, user, id, {1, 0, 0, 0, 0});
  }
  // The link closes before the base fixture is torn down, and the clocks are given back last, so
  // the server does not change clocks while it is being stopped. Without the reset, later tests in
  // the process would go on reading gNowMs.
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
    Engine::DateTime::SetClocks({}, {});
  }
  // Replaces the balance instead of adding to it; Spent counts on holding exactly 1000 before each
  // finish.
  void HoldDiamonds(int64_t amount) { PutAmount(server->Store(), user, "assets", 3001, amount); }
  int64_t HeldDiamonds() { return GetAmount(server->Store(), user, "assets", 3001).value_or(0); }
  template <class Ans, class Req>
  Ans Ask(const Req& req, CGPacketId answer) {
    // The qualified name is needed: this Ask hides the base fixture's, which takes the link as
    // well.
    return ServerFixture::Ask<Ans>(*link, req, answer);
  }
  // The diamonds a finish took, or -1 when it was refused.
  template <class Ans, class Req>
  int64_t Spent(const Req& req, CGPacketId answer) {
    // 1000 is far above the dearest case, 60, so a refusal cannot come from a lack of diamonds.
    // Refilling each time also keeps the three charges of one case apart.
    HoldDiamonds(1000);
    // No cost in the table is negative, so -1 fails the comparison instead of passing for a price.
    if (Ask<Ans>(req, answer).ErrorCode != ContentsErrorCode::SUCCESS) return -1;
    return 1000 - HeldDiamonds();
  }

  std::unique_ptr<GameLink> link;
};

TEST_F(FinishNowTest, TheSameTimeLeftCostsTheSameForACraftAMissionAndABuilding) {
  ASSERT_EQ(Ask<CG::GCMissionDataAnsPacket>(CG::CGMissionDataReqPacket{}, CGPacketId::GC_MissionDataAnsPacketId)
                .MissionDataList.size(),
            1u);
  CG::CGCreateBuildingReqPacket create;
  create.BuildingTableId = 9;
  ASSERT_EQ(Ask<CG::GCCreateBuildingAnsPacket>(create, CGPacketId::GC_CreateBuildingAnsPacketId).ErrorCode,
            ContentsErrorCode::SUCCESS);
  for (const CostCase& c : kCases) {
    if (c.remainingMs == 0) continue;  // a timer at its end is not running: nothing to finish
    SCOPED_TRACE(std::to_string(c.remainingMs) + " ms left");
    // Starts the case a second after the previous one was collected.
    gNowMs += 1000;
    CG::CGStartCraftReqPacket craft;
    craft.RecipeId = 1;
    // The answer is kept because its CraftId names this craft both when it is shortened and when
    // it is collected.
    const auto started = Ask<CG::GCStartCraftAnsPacket>(craft, CGPacketId::GC_StartCraftAnsPacketId);
    ASSERT_EQ(started.ErrorCode, ContentsErrorCode::SUCCESS);
    CG::CGStartMissionReqPacket mission;
    mission.SlotIndex = 0;
    ASSERT_EQ(Ask<CG::GCStartMissionAnsPacket>(mission, CGPacketId::GC_StartMissionAnsPacketId).ErrorCode,
              ContentsErrorCode::SUCCESS);
    CG::CGLevelUpBuildingReqPacket levelUp;
    levelUp.BuildingTableId = 9;
    ASSERT_EQ(Ask<CG::GCLevelUpBuildingAnsPacket>(levelUp, CGPacketId::GC_LevelUpBuildingAnsPacketId).ErrorCode,
              ContentsErrorCode::SUCCESS);

    // The three timers started at the same clock value, so one jump leaves them all the same
    // remainder. For 600'001 ms it moves 2'999'999 ms; for the full hour it moves nothing.
    gNowMs += kHourMs - c.remainingMs;
    CG::CGCraftReduceEndTimeReqPacket reduceCraft;
    reduceCraft.CraftId = started.CraftId;
    reduceCraft.ItemTableId = 3001;
    EXPECT_EQ(Spent<CG::GCCraftReduceEndTimeAnsPacket>(reduceCraft, CGPacketId::GC_CraftReduceEndTimeAnsPacketId),
              c.cost)
        << "craft";
    // The clock has not moved since the craft was finished, so the mission still has the case's
    // full remainder, as has the building after it.
    CG::CGMissionReduceEndTimeReqPacket reduceMission;
    reduceMission.SlotIndex = 0;
    reduceMission.ItemTableId = 3001;
    EXPECT_EQ(Spent<CG::GCMissionReduceEndTimeAnsPacket>(reduceMission, CGPacketId::GC_MissionReduceEndTimeAnsPacketId),
              c.cost)
        << "mission";
    CG::CGBuildingReduceEndTimeReqPacket reduceBuilding;
    reduceBuilding.BuildingTableId = 9;
    reduceBuilding.ItemTableId = 3001;
    EXPECT_EQ(
        Spent<CG::GCBuildingReduceEndTimeAnsPacket>(reduceBuilding, CGPacketId::GC_BuildingReduceEndTimeAnsPacketId),
        c.cost)
        << "building";

    // Finished: each is collected, ready for the next case (a level-up ends
    // a millisecond after it began at the earliest).
    gNowMs += 1;
    CG::CGEndCraftReqPacket endCraft;
    endCraft.CraftId = started.CraftId;
    ASSERT_EQ(Ask<CG::GCEndCraftAnsPacket>(endCraft, CGPacketId::GC_EndCraftAnsPacketId).ErrorCode,
              ContentsErrorCode::SUCCESS);
    CG::CGEndMissionReqPacket endMission;
    endMission.SlotIndex = 0;
    ASSERT_EQ(Ask<CG::GCEndMissionAnsPacket>(endMission, CGPacketId::GC_EndMissionAnsPacketId).ErrorCode,
              ContentsErrorCode::SUCCESS);
    // Completing ends the level-up, so the next case can begin another on the same building.
    CG::CGBuildingCompleteReqPacket complete;
    complete.BuildingTableId = 9;
    ASSERT_EQ(Ask<CG::GCBuildingCompleteAnsPacket>(complete, CGPacketId::GC_BuildingCompleteAnsPacketId).ErrorCode,
              ContentsErrorCode::SUCCESS);
  }
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
