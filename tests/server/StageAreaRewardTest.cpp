// The star rewards of a stage area on the stand-in (3879 -> 3880), over
// loopback: paid once when the area's stars reach the row's count, with the
// item notifies before the answer, and reported by the first data step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

constexpr const char* kAreaRewardTable = R"({"datas": [
  {"Id": 1, "AreaId": 1, "StarCountValue": 4, "StarCountRewardId": 1001, "StarCountRewardValue": 30},
  {"Id": 2, "AreaId": 1, "StarCountValue": 6, "StarCountRewardId": 7001, "StarCountRewardValue": 2},
  {"Id": 3, "AreaId": 2, "StarCountValue": 1, "StarCountRewardId": 1001, "StarCountRewardValue": 5}
]})";
constexpr const char* kStageTable = R"({"datas": [
  {"Id": 1, "AreaId": 1}, {"Id": 2, "AreaId": 1}, {"Id": 3, "AreaId": 2}
]})";
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 7001, "Type": 7}]})";

class StageAreaRewardTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets(
        "stage-area",
        {{"AreaRewardTable.json", kAreaRewardTable}, {"StageTable.json", kStageTable}, {"ItemTable.json", kItemTable}});
    StartServer(assets.string());
    link = Login("star-player");
    auto& store = server->Store();
    store.Put(Stored::kItemsSeeded, user, 0, {});
    PutAmount(store, user, "assets", 1001, 100);
    // Area 1: three stars in stage 1, one in stage 2; area 2: none.
    store.Put(Stored::kStages, user, 1, {2, {1, 1, 1}});
    store.Put(Stored::kStages, user, 2, {1, {0, 1, 0}});
  }
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  struct Claimed {
    std::vector<PacketPtr> before;
    CG::GCReceiveStageAreaRewardAnsPacket answer;
  };
  Claimed Claim(int32_t id) {
    CG::CGReceiveStageAreaRewardReqPacket req;
    req.StageAreaRewardId = id;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_ReceiveStageAreaRewardAnsPacketId);
    Claimed out;
    if (got.empty()) {
      ADD_FAILURE() << "no answer to the claim of " << id;
      out.answer.ErrorCode = ContentsErrorCode::UNKNOWN;
      return out;
    }
    out.answer = dynamic_cast<CG::GCReceiveStageAreaRewardAnsPacket&>(*got.back());
    got.pop_back();
    out.before = std::move(got);
    return out;
  }
  std::unique_ptr<GameLink> link;
};

TEST_F(StageAreaRewardTest, AClaimIsPaidOnceWhenTheAreasStarsReachItsCount) {
  struct Case {
    int32_t id;
    ContentsErrorCode code;
  };
  const Case cases[] = {
      {2, ContentsErrorCode::NOT_ENOUGH_STAR_AMOUNT},  // 4 of 6 stars
      {3, ContentsErrorCode::NOT_ENOUGH_STAR_AMOUNT},  // another area's stars do not count
      {99, ContentsErrorCode::COMMON_INVALID_TABLE_ID},       {1, ContentsErrorCode::SUCCESS},
      {1, ContentsErrorCode::ALREADY_RECV_STAGE_AREA_REWARD},
  };
  for (const Case& c : cases) {
    Claimed got = Claim(c.id);
    EXPECT_EQ(got.answer.ErrorCode, c.code) << "reward " << c.id;
    if (c.code != ContentsErrorCode::SUCCESS) {
      EXPECT_TRUE(got.before.empty()) << "a refusal grants nothing";
      continue;
    }
    EXPECT_EQ(got.answer.StageAreaRewardId, 1);
    ASSERT_EQ(got.answer.RewardList.size(), 1u);
    EXPECT_EQ(got.answer.RewardList[0].ItemTableId, 1001);
    EXPECT_EQ(got.answer.RewardList[0].ItemAmount, 30);
    ASSERT_EQ(got.before.size(), 1u) << "the wallet notify before the answer";
    EXPECT_NE(dynamic_cast<CG::GCPlayerAssetNotifyPacket*>(got.before[0].get()), nullptr);
  }
  EXPECT_EQ(GetAmount(server->Store(), user, "assets", 1001), std::optional<int64_t>(130));

  // The first data step reports the rewards taken.
  CG::CGGameDataAfterLoginReqPacket step;
  step.Step = PellowBase::DataRequestStep::Step1;
  link->Send(step);
  auto got = link->Until(CGPacketId::GC_RequestAnsPacketId);
  ASSERT_FALSE(got.empty());
  bool reported = false;
  auto check = [&](const PacketPtr& p) {
    if (auto* n = dynamic_cast<CG::GCSendStageAreaRewardNotifyPacket*>(p.get()))
      reported = n->StageAreaRewardList == std::vector<int32_t>{1};
  };
  for (auto& p : got) check(p);
  for (auto& p : dynamic_cast<CG::GCRequestAnsPacket&>(*got.back()).ResultList) check(p);
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
