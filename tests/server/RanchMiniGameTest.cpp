// The ranch mini-games on the stand-in, over loopback: the fountain's record
// and spins with their refusals and bonus packages, the pub's game with its
// next time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"
#include "server/RanchMiniGameFamily.h"

namespace VantrelPuzzle::StandIn::Testing {

namespace {

// 14001 is the reward both games name. Its Value of 1 leads through kRewardInfo to package 1 in
// kPackages, and from there to the gold that is paid out.
constexpr const char* kItemTable =
    R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 7001, "Type": 7}, {"Id": 14001, "Type": 14, "Value": 1}]})";
constexpr const char* kRewardInfo = R"({"data": [{"Id": 1, "RewardGroupID": 1, "RewardPackageID": 1}]})";
// Both rows belong to package 1 and share one draw. Weights of 1 and 0 make row 5 certain, so the
// tests can expect exact rewards from a random draw.
constexpr const char* kPackages = R"({"datas": [
  {"Id": 5, "RewardPackageID": 1, "RewardItemID": 1001, "RewardItemCount": 100, "RelativeGetRate": 1},
  {"Id": 6, "RewardPackageID": 1, "RewardItemID": 7001, "RewardItemCount": 3, "RelativeGetRate": 0}]})";
// The board type 8 must come back in the record as DailyRoulette8.
constexpr const char* kRoulette =
    R"({"datas": [{"Id": 1, "DailyRouletteRewardGroupIndex": 1, "RewardItemID": 14001, "RouletteBoardType": 8}]})";
constexpr const char* kTrickery = R"({"datas": [{"Id": 1, "TrickeryRewardGroupIndex": 1, "RewardItemID": 14001}]})";
// One spin per period, so a second spin is already one too many.
constexpr const char* kConfig = R"({"keyValues": {"DailyRouletteBaseUseCount": 1}})";
constexpr int32_t kFountain = 15;
constexpr int32_t kPub = 14;

// Gives a logged-in player with no buildings. A test adds the fountain or the pub itself, so the
// refusal without the building can be checked first.
class RanchMiniGameTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("ranch-minigame", {{"ItemTable.json", kItemTable},
                                   {"RewardInfoTable.json", kRewardInfo},
                                   {"RewardPackageInfoTable.json", kPackages},
                                   {"BuildingDailyRouletteTable.json", kRoulette},
                                   {"BuildingTrickeryTable.json", kTrickery},
                                   {"BuildingConfigTable.json", kConfig}});
    // No database path is set, as nothing here restarts the server.
    ServerOptions options{0, 0};
    options.assetsPath = assets.string();
    server = std::make_unique<StandInServer>(options);
    server->Start();
    link = Login("player");
    // Without starter buildings or items, the gold counted later can come only from the games.
    server->Store().Put(Stored::kBuildingsSeeded, user, 0, {});
    server->Store().Put(Stored::kItemsSeeded, user, 0, {});
  }
  void TearDown() override {
    // The setting is static and shared by the whole process, so a value left behind would change
    // the spins of later tests. It is reset here because TearDown also runs when an ASSERT ends a
    // test early.
    RanchMiniGameSettings::fountainBonusPackages = 0;
    link.reset();
    ServerFixture::TearDown();
  }
  // Level 1 with no level-up running.
  void Build(int32_t id) { server->Store().Put(Stored::kBuildings, user, id, {1, 0, 0, 0, 0}); }
  int64_t Held(int32_t id) { return GetAmount(server->Store(), user, "assets", id).value_or(0); }
  // Passing no before discards whatever preceded the answer, so a notify that a test wants to wait
  // for afterwards must come later than the answer.
  template <class Ans, class Req>
  Ans Ask(const Req& req, CGPacketId answer, std::vector<PacketPtr>* before = nullptr) {
    link->Send(req);
    auto got = link->Until(answer);
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answer);
      return Ans{};
    }
    Ans out = dynamic_cast<Ans&>(*got.back());
    got.pop_back();
    if (before) *before = std::move(got);
    return out;
  }
  CG::GCBuildingFountainInfoAnsPacket Info() {
    CG::CGBuildingFountainInfoReqPacket req;
    req.BuildingTableId = kFountain;
    return Ask<CG::GCBuildingFountainInfoAnsPacket>(req, CGPacketId::GC_BuildingFountainInfoAnsPacketId);
  }
  // The answer carries the drawn package rows, their items and the updated record, so a spin can
  // be checked without a second request.
  CG::GCBuildingFountainRouletteAnsPacket Spin(std::vector<PacketPtr>* before = nullptr) {
    CG::CGBuildingFountainRouletteReqPacket req;
    req.BuildingTableId = kFountain;
    return Ask<CG::GCBuildingFountainRouletteAnsPacket>(req, CGPacketId::GC_BuildingFountainRouletteAnsPacketId,
                                                        before);
  }

  std::unique_ptr<GameLink> link;
};

}  // namespace

TEST_F(RanchMiniGameTest, FountainSpinsAreCountedPerPeriodAndGrantTheDrawnPackage) {
  EXPECT_TRUE(Info().datas.empty()) << "no record without the building";
  EXPECT_EQ(Spin().ErrorCode, ContentsErrorCode::NOT_EXIST_FOUNTAIN_DATA);
  Build(kFountain);
  // The record appears once the building stands; the test stores no fountain row itself.
  const auto info = Info();
  ASSERT_EQ(info.datas.size(), 1u);
  // Refers into info, which therefore has to stay a named variable.
  const auto& record = info.datas[0];
  EXPECT_EQ(record.OpportunityCount, 1);
  EXPECT_EQ(record.MaxOpportunityCount, 1);
  EXPECT_EQ(record.BoardType, PellowBase::DailyRouletteBoardType::DailyRoulette8);
  EXPECT_NEAR((record.EndTime - record.CreatedTime).TotalSeconds(), 86400.0, 0.01);
  // Unix time counts from a UTC midnight, so a remainder of 0 after dividing by 86,400,000 ms
  // means midnight.
  EXPECT_EQ(record.CreatedTime.ToUnixMilliseconds() % (86400 * 1000), 0) << "the period starts at UTC midnight";

  std::vector<PacketPtr> before;
  const auto won = Spin(&before);
  ASSERT_EQ(won.ErrorCode, ContentsErrorCode::SUCCESS);
  // The package without a rate is never drawn.
  EXPECT_EQ(won.RewardItemPackageIds, (std::vector<int32_t>{5}));
  ASSERT_EQ(won.RewardItems.size(), 1u);
  EXPECT_EQ(won.RewardItems[0].ItemTableId, 1001);
  EXPECT_EQ(won.RewardItems[0].ItemAmount, 100);
  ASSERT_EQ(won.datas.size(), 1u);
  EXPECT_EQ(won.datas[0].OpportunityCount, 0);
  EXPECT_EQ(Held(1001), 100);
  ASSERT_FALSE(before.empty()) << "the item notify precedes the answer";
  EXPECT_EQ(Spin().ErrorCode, ContentsErrorCode::NOT_ENOUGH_FOUNTAIN_OPPORTUNITY);
  EXPECT_EQ(Held(1001), 100) << "a refusal grants nothing";

  // A spent period renews; a bonus package follows the main one.
  server->Store().Put(Stored::kFountains, user, kFountain, {0, 1, 0, 1000});
  // The server runs in the test's own process, so setting the static takes effect on the next
  // spin.
  RanchMiniGameSettings::fountainBonusPackages = 1;
  const auto bonus = Spin();
  ASSERT_EQ(bonus.ErrorCode, ContentsErrorCode::SUCCESS);
  // The main package and one bonus.
  EXPECT_EQ(bonus.RewardItemPackageIds.size(), 2u);
  // Row 5 is the only one that can be drawn, so both packages pay 100: 100 + 2 * 100 = 300.
  EXPECT_EQ(Held(1001), 300);
}

TEST_F(RanchMiniGameTest, APubGameGrantsOnceAndMovesTheNextTime) {
  // Sent without a building id and used again for the three games below.
  CG::CGBuildingPubTrickeryReqPacket req;
  EXPECT_EQ(Ask<CG::GCBuildingPubTrickeryAnsPacket>(req, CGPacketId::GC_BuildingPubTrickeryAnsPacketId).ErrorCode,
            ContentsErrorCode::INVALID_BUILDING_STATE)
      << "no pub built";
  Build(kPub);
  const auto game = Ask<CG::GCBuildingPubTrickeryAnsPacket>(req, CGPacketId::GC_BuildingPubTrickeryAnsPacketId);
  ASSERT_EQ(game.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(game.RewardList.size(), 1u);
  EXPECT_EQ(game.RewardList[0].ItemTableId, 1001);
  // This notify comes after the answer, unlike the item notify of a spin. Had it come earlier, Ask
  // would have dropped it and this wait would find nothing.
  auto notify = link->Until(CGPacketId::GC_BuildingPubTrickeryNextRewardTimeNotifyPacketId);
  ASSERT_FALSE(notify.empty());
  // Refers into the packet held by notify, which must outlive it.
  const auto& next = dynamic_cast<CG::GCBuildingPubTrickeryNextRewardTimeNotifyPacket&>(*notify.back());
  EXPECT_EQ(next.NextRewardTime.ToUnixMilliseconds() % (86400 * 1000), 0) << "the next UTC midnight";
  EXPECT_GT(next.NextRewardTime, Engine::DateTime::UtcNow());
  // The same code as with no pub built, now because the next time has not been reached.
  EXPECT_EQ(Ask<CG::GCBuildingPubTrickeryAnsPacket>(req, CGPacketId::GC_BuildingPubTrickeryAnsPacketId).ErrorCode,
            ContentsErrorCode::INVALID_BUILDING_STATE);
  // The gold of one game: the refused one paid nothing.
  EXPECT_EQ(Held(1001), 100);
}

}  // namespace VantrelPuzzle::StandIn::Testing
