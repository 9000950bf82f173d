// The capture-mission reward boxes on the stand-in: a ready box pays its
// level's reward once and moves every map's time on; collect-all takes every
// ready box; nothing ready answers an empty list and keeps the times.
#include <gtest/gtest.h>

#include <string>

#include "HeldRows.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

constexpr const char* kItems = R"({"datas": [{"Id": 3001, "Type": 9}]})";
constexpr const char* kLevels = R"({"datas": [
  {"MapId": 1, "SearchLevel": 1, "CaptureMissionRewardId": 3001, "CaptureMissionRewardAmount": 10},
  {"MapId": 1, "SearchLevel": 2, "CaptureMissionRewardId": 3001, "CaptureMissionRewardAmount": 20},
  {"MapId": 2, "SearchLevel": 1, "CaptureMissionRewardId": 3001, "CaptureMissionRewardAmount": 5}]})";

class CaptureRewardTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("capture-reward", {{"ItemTable.json", kItems}, {"SearchLevelTable.json", kLevels}});
    link = Login("capture-reward");
  }
  // A reward box of the level whose next time is `next` (Unix seconds).
  void Box(int32_t map, int level, int64_t next) {
    server->Store().Put(Stored::kCaptureRewards, user, map, {level, next * 1000});
  }
  int64_t Next(int32_t map) {
    auto row = server->Store().Get(Stored::kCaptureRewards, user, map);
    return row ? row->next / 1000 : -1;
  }
  int64_t Held() { return GetAmount(server->Store(), user, "items", 3001).value_or(0); }
  template <class Ans>
  Ans Ask(const PellowBase::PacketBase& req, CGPacketId id) {
    link->Send(req);
    auto got = link->Until(id);
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(id);
      return Ans{};
    }
    return dynamic_cast<Ans&>(*got.back());
  }
  CG::GCReceiveSearchCaptureMissionRewardAnsPacket One(int32_t map) {
    CG::CGReceiveSearchCaptureMissionRewardReqPacket req;
    req.SearchMapId = map;
    return Ask<CG::GCReceiveSearchCaptureMissionRewardAnsPacket>(
        req, CGPacketId::GC_ReceiveSearchCaptureMissionRewardAnsPacketId);
  }
  CG::GCReceiveSearchCaptureMissionRewardAllAnsPacket All() {
    return Ask<CG::GCReceiveSearchCaptureMissionRewardAllAnsPacket>(
        CG::CGReceiveSearchCaptureMissionRewardAllReqPacket{},
        CGPacketId::GC_ReceiveSearchCaptureMissionRewardAllAnsPacketId);
  }
  std::unique_ptr<GameLink> link;
};

TEST_F(CaptureRewardTest, AReadyBoxPaysItsLevelOnceAndMovesEveryMapsTime) {
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  const int64_t later = now + 7 * 86400;
  Box(1, 2, now - 10);
  Box(2, 1, later);
  // Map 2's box is not ready: nothing paid, nothing moved.
  auto refused = One(2);
  EXPECT_EQ(refused.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_TRUE(refused.RewardItemList.empty());
  EXPECT_EQ(Next(2), later);

  auto paid = One(1);
  ASSERT_EQ(paid.RewardItemList.size(), 1u);
  EXPECT_EQ(paid.RewardItemList[0].ItemTableId, 3001);
  EXPECT_EQ(paid.RewardItemList[0].ItemAmount, 20);
  EXPECT_EQ(Held(), 20);
  const int64_t midnight = (now / 86400 + 1) * 86400;
  EXPECT_EQ(paid.NextRewardTime.ToUnixSeconds(), midnight);
  EXPECT_EQ(Next(1), midnight);
  EXPECT_EQ(Next(2), midnight);
  // Taken: the second ask pays nothing.
  EXPECT_TRUE(One(1).RewardItemList.empty());
  EXPECT_EQ(Held(), 20);
}

TEST_F(CaptureRewardTest, CollectAllTakesEveryReadyBox) {
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  EXPECT_TRUE(All().RewardItemList.empty());
  Box(1, 1, now - 10);
  Box(2, 1, now - 5);
  auto all = All();
  EXPECT_EQ(all.RewardItemList.size(), 2u);
  EXPECT_EQ(Held(), 15);
  EXPECT_EQ(Next(1), all.NextRewardTime.ToUnixSeconds());
  EXPECT_EQ(Next(2), all.NextRewardTime.ToUnixSeconds());
  EXPECT_GT(Next(1), now);
  EXPECT_TRUE(All().RewardItemList.empty());
  EXPECT_EQ(Held(), 15);
}

// The period is a setting: boxes open again on its boundaries; one too short
// to mean anything falls back to a day.
TEST_F(CaptureRewardTest, TheNextBoxWaitsForTheNextBoundaryOfTheSetPeriod) {
  struct Case {
    const char* name;
    int64_t period;
    int64_t step;
  };
  const Case cases[] = {{"an hour", 3600, 3600}, {"too short", 10, 86400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link.reset();
    server.reset();
    ServerOptions options{0, 0};
    options.assetsPath = assets.string();
    options.captureRewardPeriodSeconds = c.period;
    server = std::make_unique<StandInServer>(options);
    server->Start();
    link = Login(std::string("capture-period-") + c.name);
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    Box(1, 1, now - 10);
    auto paid = One(1);
    ASSERT_EQ(paid.RewardItemList.size(), 1u);
    const int64_t next = paid.NextRewardTime.ToUnixSeconds();
    // Asked a moment after `now`: the boundary after it, or one more on a boundary's edge.
    EXPECT_EQ(next % c.step, 0);
    EXPECT_GT(next, now);
    EXPECT_LE(next, now + c.step + 5);
  }
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
