// The ranch's buildings on the stand-in, over loopback: creation, level-up,
// time reduction and completion with their refusals, the harvest with its
// advert bonus and daily count, and the rows surviving a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "server/StoredRows.h"
#include "ServerFixture.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// A row holds the price and time of leaving its level: the windmill's level 1 row, 1000 gold and
// 60 s, applies to the step from 1 to 2. Level 2 is its last row and so its maximum. Building 2
// wants building 1 at level 3.
constexpr const char* kLevelTable = R"({"datas": [
  {"Id": 1, "BuildingID": 9, "Level": 0},
  {"Id": 2, "BuildingID": 9, "Level": 1, "RequireCostItemId_array": [1001], "RequireCostItemCount_array": [1000],
   "RequireTime": 60},
  {"Id": 3, "BuildingID": 9, "Level": 2},
  {"Id": 4, "BuildingID": 2, "Level": 0, "RequireBuildingType_array": [1], "RequireBuildingLevel_array": [3]},
  {"Id": 5, "BuildingID": 2, "Level": 1},
  {"Id": 6, "BuildingID": 1, "Level": 0}, {"Id": 7, "BuildingID": 1, "Level": 1}
]})";
// A batch of 5 accrues every 60 s, up to 100. The harvest test uses ten minutes, 50 in total, and
// stays below that cap.
constexpr const char* kProduceTable = R"({"datas": [
  {"Id": 1, "BuildingID": 1, "ProduceItemID": 1001, "BaseProduceUnitTime": 60, "BaseProduceAmount": 5,
   "BaseProduceStorage": 100}
]})";
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 2001, "Type": 2},
  {"Id": 3001, "Type": 3}, {"Id": 16001, "Type": 16, "Value": 3600}]})";
// Items that may shorten a level-up. 1001 is a known item but not listed here, which the refusal
// test uses.
constexpr const char* kTimeReduceTable = R"({"datas": [{"Id": 1, "ItemId": 16001}, {"Id": 2, "ItemId": 3001}]})";
// The advert rate is in ten-thousandths: 2000 adds a fifth, turning 50 into 60.
constexpr const char* kConfigTable =
    R"({"keyValues": {"ImmediatelyCompleteConstant": 10, "IncreaseBuildingGainBonusRateThroughAd": 2000}})";

constexpr int32_t kWindmill = 9;

// Runs the server on a database file and writes rows straight into its store, so a test can place
// a building at a chosen level or moment without waiting for the clock.
class RanchBuildingTest : public ServerFixture {
 protected:
  // Login comes before Seeded(), which writes its markers through the running server's store under
  // the account's id.
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("ranch-building", {{"BuildingLevelTable.json", kLevelTable},
                                   {"BuildingProduceTable.json", kProduceTable},
                                   {"ItemTable.json", kItemTable},
                                   {"BuildingTimeReduceTable.json", kTimeReduceTable},
                                   {"CommonConfigTable.json", kConfigTable}});
    db = assets / "players.db";
    Start();
    link = Login("rancher");
    Seeded();
  }
  void TearDown() override {
    // Drops the connection while the server is still there; the member itself is destroyed only
    // after TearDown has finished.
    link.reset();
    ServerFixture::TearDown();
  }
  // Called again after Stop() to bring up a second server on the same rows.
  void Start() { StartServer(assets.string(), {}, db.string()); }
  // No seeded buildings or wallet: each test lays out its own rows.
  void Seeded() {
    server->Store().Put(Stored::kBuildingsSeeded, user, 0, {});
    server->Store().Put(Stored::kItemsSeeded, user, 0, {});
  }
  void Hold(int32_t id, int64_t amount) { PutAmount(server->Store(), user, "assets", id, amount); }
  int64_t Held(int32_t id) { return GetAmount(server->Store(), user, "assets", id).value_or(0); }
  // Unix milliseconds, the unit in which the stored rows keep their times.
  int64_t NowMs() const { return Engine::DateTime::UtcNow().ToUnixMilliseconds(); }

  // Whatever arrived ahead of the answer goes to *before in order of arrival, with the answer
  // itself taken off. That is how the tests check that a notify precedes its answer.
  template <class Ans, class Req>
  Ans Ask(const Req& req, CGPacketId answer, std::vector<PacketPtr>* before = nullptr) {
    link->Send(req);
    auto got = link->Until(answer);
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answer);
      // The default packet lets the caller run on to its own checks; the failure recorded above
      // already fails the test.
      return Ans{};
    }
    Ans out = dynamic_cast<Ans&>(*got.back());
    got.pop_back();
    if (before) *before = std::move(got);
    return out;
  }
  ContentsErrorCode Create(int32_t id) {
    CG::CGCreateBuildingReqPacket req;
    req.BuildingTableId = id;
    return Ask<CG::GCCreateBuildingAnsPacket>(req, CGPacketId::GC_CreateBuildingAnsPacketId).ErrorCode;
  }
  CG::GCLevelUpBuildingAnsPacket LevelUp(int32_t id, std::vector<PacketPtr>* before = nullptr) {
    CG::CGLevelUpBuildingReqPacket req;
    req.BuildingTableId = id;
    return Ask<CG::GCLevelUpBuildingAnsPacket>(req, CGPacketId::GC_LevelUpBuildingAnsPacketId, before);
  }
  CG::GCBuildingCompleteAnsPacket Complete(int32_t id) {
    CG::CGBuildingCompleteReqPacket req;
    req.BuildingTableId = id;
    return Ask<CG::GCBuildingCompleteAnsPacket>(req, CGPacketId::GC_BuildingCompleteAnsPacketId);
  }
  CG::GCBuildingReduceEndTimeAnsPacket Reduce(int32_t id, int32_t item) {
    CG::CGBuildingReduceEndTimeReqPacket req;
    req.BuildingTableId = id;
    req.ItemTableId = item;
    return Ask<CG::GCBuildingReduceEndTimeAnsPacket>(req, CGPacketId::GC_BuildingReduceEndTimeAnsPacketId);
  }
  // Harvests building 1, the one building that kProduceTable lets produce.
  CG::GCBuildingProduceGainAnsPacket Harvest(bool ad, std::vector<PacketPtr>* before = nullptr) {
    CG::CGBuildingProduceGainReqPacket req;
    req.BuildingTableId = 1;
    req.IsAd = ad;
    return Ask<CG::GCBuildingProduceGainAnsPacket>(req, CGPacketId::GC_BuildingProduceGainAnsPacketId, before);
  }

  std::filesystem::path db;
  std::unique_ptr<GameLink> link;
};

// The steps build on one another: creation gives level 1, the level-up starts from there, the
// diamonds end it and the completion raises it to 2. Hence ASSERT where a later step needs the
// result.
TEST_F(RanchBuildingTest, ABuildingIsBuiltLevelledReducedAndCompletedWithTheRefusalsBetween) {
  EXPECT_EQ(Create(2), ContentsErrorCode::FAIL_CHECK_CREATE_BUILDING_CONDITION);  // needs the town hall at 3
  EXPECT_EQ(Create(77), ContentsErrorCode::COMMON_INVALID_TABLE_ID);
  ASSERT_EQ(Create(kWindmill), ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Create(kWindmill), ContentsErrorCode::ALREADY_CREATED_BUILDING);

  // One gold short of the 1000 in the level 1 row.
  Hold(1001, 999);
  EXPECT_EQ(LevelUp(kWindmill).ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  EXPECT_EQ(Held(1001), 999) << "a refusal takes nothing";
  Hold(1001, 1000);
  std::vector<PacketPtr> before;
  const auto started = LevelUp(kWindmill, &before);
  ASSERT_EQ(started.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Held(1001), 0);
  ASSERT_EQ(before.size(), 1u) << "the wallet notify precedes the answer";
  EXPECT_NE(dynamic_cast<CG::GCPlayerAssetNotifyPacket*>(before[0].get()), nullptr);
  EXPECT_NEAR((started.EndTime - started.ServerNowTime).TotalSeconds(), 60.0, 0.01);
  // Both ends agree until something shortens the level-up.
  EXPECT_TRUE(started.EndTime == started.OriginEndTime);
  // Refused because a level-up is running, before its cost could matter.
  EXPECT_EQ(LevelUp(kWindmill).ErrorCode, ContentsErrorCode::INVALID_BUILDING_STATE);
  EXPECT_EQ(Complete(kWindmill).ErrorCode, ContentsErrorCode::NOT_YET_END_BUILDING_TIME);

  // An item removing an hour from a minute ends at now, never before.
  EXPECT_EQ(Reduce(kWindmill, 16001).ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  // The code tells the two refusals apart: 16001 may be used but none is held, while 1001 may not
  // be used at all.
  EXPECT_EQ(Reduce(kWindmill, 1001).ErrorCode, ContentsErrorCode::COMMON_INVALID_TABLE_ID);
  // Diamonds: a begun ten minutes costs 10, the free ones first.
  Hold(3001, 4);
  Hold(2001, 100);
  // The price of 10 takes the 4 free diamonds and then 6 paid ones, leaving 100 - 6 = 94.
  const auto reduced = Reduce(kWindmill, 3001);
  ASSERT_EQ(reduced.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Held(3001), 0);
  EXPECT_EQ(Held(2001), 94);
  EXPECT_GT(reduced.Endtime, reduced.LastUpdatedTime) << "the level-up still reads as begun";
  // The end has moved to about now; the 10 ms allow for rounding between the two times.
  EXPECT_LE((reduced.Endtime - reduced.ServerNowTime).TotalSeconds(), 0.01);
  // The planned end survives the reduction unchanged.
  EXPECT_TRUE(reduced.OriginEndTime == started.OriginEndTime);

  const auto done = Complete(kWindmill);
  ASSERT_EQ(done.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(done.Level, 2);
  // Completing ended the level-up, so a second call finds nothing running and cannot raise the
  // level again.
  EXPECT_EQ(Complete(kWindmill).ErrorCode, ContentsErrorCode::INVALID_BUILDING_STATE);
  EXPECT_EQ(LevelUp(kWindmill).ErrorCode, ContentsErrorCode::ALREADY_MAX_BUILDING_LEVEL);

  // The rows outlive the server: a new one on the same file reads the built level.
  link.reset();
  server->Stop();
  Start();
  // Read from the store without a new login, since user still holds the account's id.
  auto row = server->Store().Get(Stored::kBuildings, user, kWindmill);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->level, 2);
}

// A level-up finished with diamonds in the millisecond it began (here: a
// start not yet passed) is completed at once, as any finished one.
TEST_F(RanchBuildingTest, AFinishInTheMillisecondTheLevelUpBeganCompletesAtOnce) {
  ASSERT_EQ(Create(kWindmill), ContentsErrorCode::SUCCESS);
  const int64_t now = NowMs();
  // Level 1, with a start 60 s ahead and both ends 120 s ahead. Writing the row by hand makes a
  // case that would otherwise depend on hitting one millisecond.
  server->Store().Put(Stored::kBuildings, user, kWindmill, {1, now, now + 60'000, now + 120'000, now + 120'000});
  // Two minutes left count as one begun ten minutes, so 10 diamonds are just enough.
  Hold(3001, 10);
  const auto reduced = Reduce(kWindmill, 3001);
  ASSERT_EQ(reduced.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_GT(reduced.Endtime, reduced.LastUpdatedTime) << "the level-up still reads as begun";
  // No slack here, unlike the test above. With the check before it, the end must lie after
  // LastUpdatedTime and yet not after now, so a start left 60 s ahead would fail.
  EXPECT_LE((reduced.Endtime - reduced.ServerNowTime).TotalSeconds(), 0.0);
  // Follows without a pause: if the end were even slightly ahead of the server's clock, this would
  // be refused as too early.
  const auto done = Complete(kWindmill);
  EXPECT_EQ(done.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(done.Level, 2);
}

TEST_F(RanchBuildingTest, AHarvestPaysWhatAccruedAndTheAdvertBonusIsCountedPerDay) {
  const int64_t tenMinutesAgo = NowMs() - 600'000;
  server->Store().Put(Stored::kBuildings, user, 1, {1, 0, 0, 0, 0});
  // The produce row holds the time from which the harvest accrues, so setting it back ten minutes
  // stands for ten minutes of waiting.
  server->Store().Put(Stored::kProduce, user, 1, {tenMinutesAgo});
  Hold(1001, 0);
  std::vector<PacketPtr> before;
  const auto paid = Harvest(false, &before);
  ASSERT_EQ(paid.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(paid.ItemInfo);
  EXPECT_EQ(paid.ItemInfo->ItemTableId, 1001);
  // 600 s / 60 s = 10 batches of 5.
  EXPECT_EQ(paid.ItemInfo->ItemAmount, 50);
  EXPECT_EQ(Held(1001), 50);
  EXPECT_EQ(before.size(), 1u);
  EXPECT_EQ(paid.ProduceStorage, 0);
  // Nothing accrued yet: refused until the next batch.
  EXPECT_EQ(Harvest(false).ErrorCode, ContentsErrorCode::NOT_ENOUGH_PRODUCE_TIME);

  for (int i = 0; i < 5; ++i) {
    // A harvest uses up what has accrued, so the time is set back before each advert; otherwise
    // the second pass would be refused for lack of produce.
    server->Store().Put(Stored::kProduce, user, 1, {tenMinutesAgo});
    const auto ad = Harvest(true);
    ASSERT_EQ(ad.ErrorCode, ContentsErrorCode::SUCCESS) << "advert " << i;
    ASSERT_TRUE(ad.ItemInfo);
    EXPECT_EQ(ad.ItemInfo->ItemAmount, 60) << "50 and a fifth";
  }
  // Ten minutes have accrued again, so the refusal of a sixth advert comes from the daily count
  // and not from an empty store.
  server->Store().Put(Stored::kProduce, user, 1, {tenMinutesAgo});
  EXPECT_EQ(Harvest(true).ErrorCode, ContentsErrorCode::INVALID_BUILDING_STATE) << "the day's adverts are spent";
  // The same harvest without an advert still pays: the refusal left the accrued produce in place,
  // and the count limits adverts alone.
  EXPECT_EQ(Harvest(false).ErrorCode, ContentsErrorCode::SUCCESS);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
