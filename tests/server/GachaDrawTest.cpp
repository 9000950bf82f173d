// Gacha draws of the stand-in's main shop (5406 -> 5407 with a gacha id): the
// payment (tickets first), the weighted cards, the wish points and the total
// points (5414 -> 5415).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"
#include "server/GachaPicks.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Gacha 1 sells 10 (one card for 10 diamonds), 11 (free once a day) and 12 (ten
// cards for 90 diamonds), all rewarding box 14003 of group 5; gacha 2 sells 13,
// whose box names a group without rows.
constexpr const char* kShopTable = R"({"datas": [
  {"Id": 1, "MerchandiseId": 10, "MerchandiseType": 2, "LimitUserType": 1, "CostType": 3, "CostValue": 10,
   "RewardId": 14003, "RewardCount": 1},
  {"Id": 2, "MerchandiseId": 11, "MerchandiseType": 2, "LimitUserType": 1, "BuyLimitResetType": 3, "BuyLimitCount": 1,
   "CostType": 1, "CostValue": 0, "RewardId": 14003, "RewardCount": 1},
  {"Id": 3, "MerchandiseId": 12, "MerchandiseType": 2, "LimitUserType": 1, "CostType": 3, "CostValue": 90,
   "RewardId": 14003, "RewardCount": 1},
  {"Id": 4, "MerchandiseId": 13, "MerchandiseType": 2, "LimitUserType": 1, "CostType": 1, "CostValue": 0,
   "RewardId": 14004, "RewardCount": 1}
]})";
// A card of gacha 1 adds 2 wish points up to 15, and ticket 26001 can pay for it. Gacha 2 has
// neither a ten-draw nor a ticket, which its zeros say.
constexpr const char* kGachaTable = R"({"datas": [
  {"Id": 1, "GachaId": 1, "Gacha1MerchandiseId": 10, "Gacha1FreeMerchandiseId": 11, "Gacha10MerchandiseId": 12,
   "Gacha1LimitedWishPoint": 2, "LimitedWishPointMax": 15, "GachaTicketId": 26001},
  {"Id": 2, "GachaId": 2, "Gacha1MerchandiseId": 13, "Gacha10MerchandiseId": 0, "GachaTicketId": 0}
]})";
// A box's Value names its reward group: 14003 leads to group 5, 14004 to group 6, for which
// kRewardInfo has no row.
constexpr const char* kItemTable = R"({"datas": [
  {"Id": 1001, "Type": 1}, {"Id": 2001, "Type": 2}, {"Id": 3001, "Type": 3}, {"Id": 14003, "Type": 14, "Value": 5},
  {"Id": 14004, "Type": 14, "Value": 6}, {"Id": 26001, "Type": 26}
]})";
// Group 5 over two packages: rates 1, 9, 30, 60 and 0 (never drawn), and gold.
constexpr const char* kRewardInfo = R"({"data": [
  {"Id": 1, "RewardGroupID": 5, "GetRewardType": 0, "RewardPackageID": 50},
  {"Id": 2, "RewardGroupID": 5, "GetRewardType": 0, "RewardPackageID": 51}
]})";
// The rates of both packages add up to 100 (1 + 9 + 30 in package 50, 50 + 0 + 10 in package 51),
// so each reads as a percentage of the whole group.
constexpr const char* kPackages = R"({"datas": [
  {"Id": 1, "RewardPackageID": 50, "RewardItemID": 1000010, "RewardItemCount": 1, "RelativeGetRate": 1},
  {"Id": 2, "RewardPackageID": 50, "RewardItemID": 1000007, "RewardItemCount": 1, "RelativeGetRate": 9},
  {"Id": 3, "RewardPackageID": 50, "RewardItemID": 1000001, "RewardItemCount": 1, "RelativeGetRate": 30},
  {"Id": 4, "RewardPackageID": 51, "RewardItemID": 1000002, "RewardItemCount": 1, "RelativeGetRate": 50},
  {"Id": 5, "RewardPackageID": 51, "RewardItemID": 1000003, "RewardItemCount": 1, "RelativeGetRate": 0},
  {"Id": 6, "RewardPackageID": 51, "RewardItemID": 1001, "RewardItemCount": 100, "RelativeGetRate": 10}
]})";

// Gives each test a fresh link and 100 diamonds, enough for one ten-draw at 90 but not for two.
class GachaDrawTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // The tables must be written before StartServer, which is given their folder.
    WriteAssets("gacha", {{"ShopTable.json", kShopTable},
                          {"ShopGachaTable.json", kGachaTable},
                          {"ItemTable.json", kItemTable},
                          {"RewardInfoTable.json", kRewardInfo},
                          {"RewardPackageInfoTable.json", kPackages}});
    StartServer(assets.string());
    link = Login("gacha-player");
    auto& store = server->Store();
    store.Put(Stored::kItemsSeeded, user, 0, {});
    PutAmount(store, user, "assets", 3001, 100);
  }
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  // A missing row reads as 0, so a check for 0 holds whether spending the last one deletes the row
  // or leaves it at zero.
  int64_t Amount(const char* family, int id) { return GetAmount(server->Store(), user, family, id).value_or(0); }
  CG::GCShopMainPurchaseAnsPacket Buy(int32_t merchandiseId, int32_t gachaId) {
    CG::CGShopMainPurchaseReqPacket req;
    req.MerchandiseId = merchandiseId;
    req.GachaId = gachaId;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_ShopMainPurchaseAnsPacketId);
    // Without an answer the test is marked failed and an empty packet comes back, so the caller's
    // own checks still run instead of reading past an empty list.
    if (got.empty()) {
      ADD_FAILURE() << "no purchase answer for " << merchandiseId;
      return {};
    }
    // Until puts the awaited answer last, after any notifies. The cast to a reference throws if
    // the packet is of another type.
    return dynamic_cast<CG::GCShopMainPurchaseAnsPacket&>(*got.back());
  }
  // Counts cards from summed amounts. One gold card is 100 of item 1001, so 300 gold and 7 pieces
  // make 3 + 7 = 10 cards.
  static int64_t Cards(const CG::GCShopMainPurchaseAnsPacket& ans) {
    int64_t n = 0;
    for (auto& r : ans.RewardItems) n += r.ItemTableId == 1001 ? r.ItemAmount / 100 : r.ItemAmount;
    return n;
  }
  int64_t TotalPoints() {
    link->Send(CG::CGShopMainTotalGachaLimitedWishPointReqPacket());
    auto got = link->Until(CGPacketId::GC_ShopMainTotalGachaLimitedWishPointAnsPacketId);
    if (got.empty()) {
      ADD_FAILURE() << "no total points answer";
      // The total is a count of cards, so -1 matches no expected value.
      return -1;
    }
    return dynamic_cast<CG::GCShopMainTotalGachaLimitedWishPointAnsPacket&>(*got.back()).TotalGachaPoint;
  }

  std::unique_ptr<GameLink> link;
};

TEST_F(GachaDrawTest, TicketsPayFirstAndPointsRise) {
  PutAmount(server->Store(), user, "items", 26001, 9);
  // Nine tickets: a one-draw takes one ticket, a ten-draw the diamonds.
  auto one = Buy(10, 1);
  ASSERT_EQ(one.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Cards(one), 1);
  EXPECT_EQ(Amount("items", 26001), 8);
  EXPECT_EQ(Amount("assets", 3001), 100);
  // Eight tickets are left and a ten-draw needs ten, so the whole price is paid in diamonds: 100 -
  // 90 = 10. The tickets are not used for a part of it.
  auto ten = Buy(12, 1);
  ASSERT_EQ(ten.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Cards(ten), 10);
  EXPECT_EQ(Amount("items", 26001), 8);
  EXPECT_EQ(Amount("assets", 3001), 10);
  // Each kind once, in its summed amount, and granted as such.
  std::map<int32_t, int> kinds;
  // Counts entries, not amounts: two entries for the same item would give 2 and fail the check
  // below.
  for (auto& r : ten.RewardItems) ++kinds[r.ItemTableId];
  for (auto& [id, n] : kinds) EXPECT_EQ(n, 1) << id;
  EXPECT_EQ(kinds.count(1000003), 0u);  // a rate of 0 is never drawn
  // Wish points: 2 per card, capped at 15; the total counts cards.
  ASSERT_TRUE(ten.UserState.has_value());
  // The one-draw gave 2 and the ten-draw 20 more; 22 is cut to the maximum of 15.
  EXPECT_EQ(ten.UserState->GachaLimitedWishPoint.at(1), 15);
  // 1 + 10 cards. This total does not stop at 15 as the wish points do.
  EXPECT_EQ(TotalPoints(), 11);

  // Ten tickets pay a ten-draw; then too few diamonds refuse without a card.
  PutAmount(server->Store(), user, "items", 26001, 10);
  EXPECT_EQ(Cards(Buy(12, 1)), 10);
  EXPECT_EQ(Amount("items", 26001), 0);
  // No tickets and 10 diamonds against a price of 90: the refusal must leave both the balance and
  // the total as they were.
  auto poor = Buy(12, 1);
  EXPECT_EQ(poor.ErrorCode, ContentsErrorCode::NOT_ENOUGH_SHOP_COST_DIAMOND);
  EXPECT_TRUE(poor.RewardItems.empty());
  EXPECT_EQ(Amount("assets", 3001), 10);
  // 11 from before and 10 from the ticket draw; the refused draw adds nothing.
  EXPECT_EQ(TotalPoints(), 21);
}

TEST_F(GachaDrawTest, FreeDrawOncePerDayAndBrokenGroupsRefuse) {
  EXPECT_EQ(Cards(Buy(11, 1)), 1);
  // Merchandise 11 has a BuyLimitCount of 1, which the first draw used up.
  EXPECT_EQ(Buy(11, 1).ErrorCode, ContentsErrorCode::ALREADY_SHOP_BUY_LIMIT_COUNT);
  // Another gacha's product, and a box whose group has no drawable row.
  EXPECT_EQ(Buy(13, 1).ErrorCode, ContentsErrorCode::INVALID_GACHA_SHOP_ID);
  // The gacha id now fits the merchandise, so the check that refused the line above passes and the
  // empty group behind box 14004 is what refuses.
  auto broken = Buy(13, 2);
  EXPECT_EQ(broken.ErrorCode, ContentsErrorCode::INVALID_SHOP_TABLE_DATA);
  EXPECT_TRUE(broken.RewardItems.empty());
  // Of the four purchases only the free draw gave a card.
  EXPECT_EQ(TotalPoints(), 1);
  EXPECT_EQ(Amount("assets", 3001), 100);
}

// Tests the picking without a server, on the same items and rates as the tables above.
TEST(GachaPicks, TenThousandCardsFollowTheRates) {
  using GachaPicks::Entry;
  // Six entries go in and five come out: the one with a rate of 0 is dropped before any draw.
  const auto drawable = GachaPicks::Drawable(
      {{1000010, 1, 1}, {1000007, 1, 9}, {1000001, 1, 30}, {1000002, 1, 50}, {1000003, 1, 0}, {1001, 100, 10}});
  ASSERT_EQ(drawable.size(), 5u);
  // A fixed seed makes the engine give the same numbers on every run, so the test does not fail by
  // chance now and then.
  std::mt19937_64 random(7);
  std::map<int32_t, int> drawn;
  for (int i = 0; i < 10000; ++i) ++drawn[GachaPicks::Pick(drawable, random).itemId];
  const std::map<int32_t, double> rates = {
      {1000010, 0.01}, {1000007, 0.09}, {1000001, 0.30}, {1000002, 0.50}, {1001, 0.10}};
  // The widest spread is at rate 0.50, where 10000 draws have a standard deviation of 0.005, half
  // the tolerance allowed here.
  for (auto& [id, rate] : rates) EXPECT_NEAR(drawn[id] / 10000.0, rate, 0.01) << id;
  // Uses count because operator[] would insert the missing id.
  EXPECT_EQ(drawn.count(1000003), 0u);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
