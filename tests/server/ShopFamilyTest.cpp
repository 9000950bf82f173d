// Main-shop purchases (5406 -> 5407) and receipt-checked cash goods (5410 ->
// 5411) of the stand-in: each refusal grants nothing, each grant comes once.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <optional>
#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// 1 free once a day, 2 for gold, 3 for diamonds, 4 cash, 5 a gacha's, 6 for
// returning users only, 7 not yet on sale, 8 no longer on sale.
constexpr const char* kShopTable = R"({"datas": [
  {"Id": 1, "MerchandiseId": 1, "MerchandiseType": 1, "LimitUserType": 1, "BuyLimitResetType": 3, "BuyLimitCount": 1,
   "CostType": 1, "CostValue": 0, "RewardId": 1001, "RewardCount": 500},
  {"Id": 2, "MerchandiseId": 2, "MerchandiseType": 1, "LimitUserType": 1, "CostType": 2, "CostValue": 600,
   "RewardId": 7001, "RewardCount": 10},
  {"Id": 3, "MerchandiseId": 3, "MerchandiseType": 1, "LimitUserType": 1, "CostType": 3, "CostValue": 150,
   "RewardId": 1001, "RewardCount": 1000},
  {"Id": 4, "MerchandiseId": 4, "MerchandiseType": 1, "LimitUserType": 1, "CostType": 4, "CostValue": 1200,
   "RewardId": 2001, "RewardCount": 120, "Pid_AOS": "com.vantrel.puzzle.dia120"},
  {"Id": 5, "MerchandiseId": 5, "MerchandiseType": 2, "LimitUserType": 1, "CostType": 3, "CostValue": 1,
   "RewardId": 7001, "RewardCount": 1},
  {"Id": 6, "MerchandiseId": 6, "MerchandiseType": 1, "LimitUserType": 2, "CostType": 1, "RewardId": 7001, "RewardCount": 1},
  {"Id": 7, "MerchandiseId": 7, "MerchandiseType": 1, "LimitUserType": 1, "CostType": 1, "RewardId": 7001, "RewardCount": 1,
   "SaleStartDate": "2999-01-01 00:00:00", "SaleEndDate": "2999-02-01 00:00:00"},
  {"Id": 8, "MerchandiseId": 8, "MerchandiseType": 1, "LimitUserType": 1, "CostType": 1, "RewardId": 7001, "RewardCount": 1,
   "SaleStartDate": "2000-01-01 00:00:00", "SaleEndDate": "2000-02-01 00:00:00", "Pid_AOS": "com.vantrel.puzzle.old"},
  {"Id": 9, "MerchandiseId": 9, "MerchandiseType": 3, "LimitUserType": 1, "CostType": 2, "CostValue": 100,
   "RewardId": 1, "RewardCount": 1}
]})";
// Reward group 1, the pop-up product's: 50 gold and 3 of item 7001.
constexpr const char* kRewardInfoTable = R"({"data": [{"Id": 1, "RewardGroupID": 1, "RewardPackageID": 1}]})";
constexpr const char* kRewardPackageTable = R"({"datas": [
  {"Id": 1, "RewardPackageID": 1, "RewardItemID": 1001, "RewardItemCount": 50, "RelativeGetRate": 1},
  {"Id": 2, "RewardPackageID": 1, "RewardItemID": 7001, "RewardItemCount": 3, "RelativeGetRate": 1}]})";
constexpr const char* kItemTable = R"({"datas": [
  {"Id": 1001, "Type": 1}, {"Id": 2001, "Type": 2}, {"Id": 3001, "Type": 3}, {"Id": 7001, "Type": 7, "StackLimit": 25}
]})";
constexpr const char* kKey = "vantrel-standin-receipt-key";
constexpr const char* kPackage = "com.vantrel.puzzle";

std::string Token(const std::string& nonce, const std::string& productId, const std::string& package,
                  const std::string& key = kKey) {
  const std::string message = nonce + "\n" + productId + "\n" + package;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
       message.size(), mac, &size);
  std::string out = nonce + ".";
  static const char* hex = "0123456789abcdef";
  for (unsigned int i = 0; i < size; ++i) {
    out += hex[mac[i] >> 4];
    out += hex[mac[i] & 15];
  }
  return out;
}

class ShopFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("shop", {{"ShopTable.json", kShopTable},
                         {"ItemTable.json", kItemTable},
                         {"RewardInfoTable.json", kRewardInfoTable},
                         {"RewardPackageInfoTable.json", kRewardPackageTable}});
    StartServer(assets.string());
    link = Login("shop-player");
    auto& store = server->Store();
    store.Put(Stored::kItemsSeeded, user, 0, {});
    PutAmount(store, user, "assets", 1001, 1000);
    PutAmount(store, user, "assets", 3001, 100);
    PutAmount(store, user, "assets", 2001, 60);
  }
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  int64_t Amount(const char* family, int id) { return GetAmount(server->Store(), user, family, id).value_or(0); }

  struct Bought {
    size_t notifies = 0;
    CG::GCShopMainPurchaseAnsPacket answer;
  };
  Bought Buy(int32_t merchandiseId, int32_t gachaId = 0) {
    CG::CGShopMainPurchaseReqPacket req;
    req.MerchandiseId = merchandiseId;
    req.GachaId = gachaId;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_ShopMainPurchaseAnsPacketId);
    Bought out;
    if (got.empty()) {
      ADD_FAILURE() << "no purchase answer for " << merchandiseId;
      return out;
    }
    out.notifies = got.size() - 1;
    out.answer = dynamic_cast<CG::GCShopMainPurchaseAnsPacket&>(*got.back());
    return out;
  }
  CG::GCShopMainPurchaseCashAnsPacket BuyCash(const std::string& productId, const std::string& token,
                                              const std::string& package = kPackage) {
    CG::CGShopMainPurchaseCashReqPacket req;
    req.PackageName = package;
    req.ProductId = productId;
    req.PurchaseToken = token;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_ShopMainPurchaseCashAnsPacketId);
    if (got.empty()) {
      ADD_FAILURE() << "no cash answer";
      return {};
    }
    return dynamic_cast<CG::GCShopMainPurchaseCashAnsPacket&>(*got.back());
  }

  std::unique_ptr<GameLink> link;
};

TEST_F(ShopFamilyTest, GoodsArePaidGrantedAndCountedOnce) {
  // Free, once a day: the second is over the limit and grants nothing.
  auto free = Buy(1);
  ASSERT_EQ(free.answer.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(free.answer.RewardItems.size(), 1u);
  EXPECT_EQ(free.answer.RewardItems[0].ItemAmount, 500);
  EXPECT_GE(free.notifies, 1u);  // the asset notify precedes the answer
  EXPECT_EQ(free.answer.UserState->BuyLImitDay.at(1), 1);
  EXPECT_EQ(free.answer.UserState->BuyLImitInfinite.at(1), 1);
  EXPECT_EQ(Amount("assets", 1001), 1500);
  EXPECT_EQ(Buy(1).answer.ErrorCode, ContentsErrorCode::ALREADY_SHOP_BUY_LIMIT_COUNT);
  EXPECT_EQ(Amount("assets", 1001), 1500);

  // Gold: 1500 pays twice, the third is refused without goods.
  EXPECT_EQ(Buy(2).answer.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Buy(2).answer.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Amount("assets", 1001), 300);
  EXPECT_EQ(Amount("items", 7001), 20);
  auto poor = Buy(2);
  EXPECT_EQ(poor.answer.ErrorCode, ContentsErrorCode::NOT_ENOUGH_SHOP_COST);
  EXPECT_EQ(poor.notifies, 0u);
  EXPECT_EQ(Amount("items", 7001), 20);

  // Diamonds: the 100 free ones go first, then 50 of the 60 cash ones.
  EXPECT_EQ(Buy(3).answer.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Amount("assets", 3001), 0);
  EXPECT_EQ(Amount("assets", 2001), 10);
  EXPECT_EQ(Buy(3).answer.ErrorCode, ContentsErrorCode::NOT_ENOUGH_SHOP_COST_DIAMOND);
  EXPECT_EQ(Amount("assets", 2001), 10);

  // The state request reports the same counts.
  link->Send(CG::CGShopMainUserStateReqPacket());
  auto got = link->Until(CGPacketId::GC_ShopMainUserStateAnsPacketId);
  ASSERT_FALSE(got.empty());
  auto& state = dynamic_cast<CG::GCShopMainUserStateAnsPacket&>(*got.back()).UserState;
  EXPECT_EQ(state->BuyLImitInfinite.at(2), 2);
  EXPECT_EQ(state->BuyLImitInfinite.at(3), 1);
}

TEST_F(ShopFamilyTest, RefusalsGrantNothing) {
  struct Case {
    int32_t merchandise;
    int32_t gacha;
    ContentsErrorCode code;
  };
  for (const Case c :
       {Case{4, 0, ContentsErrorCode::INVALID_SHOP_COST_TYPE}, Case{5, 0, ContentsErrorCode::INVALID_GACHA_SHOP_ID},
        Case{2, 9, ContentsErrorCode::INVALID_GACHA_SHOP_ID}, Case{6, 0, ContentsErrorCode::INVALID_SHOP_TABLE_DATA},
        Case{7, 0, ContentsErrorCode::NOT_YET_SHOP_SALE_START_DATE},
        Case{8, 0, ContentsErrorCode::ALREADY_SHOP_SALE_END_DATE},
        Case{99, 0, ContentsErrorCode::INVALID_SHOP_TABLE_DATA}}) {
    auto bought = Buy(c.merchandise, c.gacha);
    EXPECT_EQ(bought.answer.ErrorCode, c.code) << c.merchandise;
    EXPECT_TRUE(bought.answer.RewardItems.empty()) << c.merchandise;
    EXPECT_EQ(bought.notifies, 0u) << c.merchandise;
  }
  EXPECT_EQ(Amount("assets", 1001), 1000);
  EXPECT_EQ(Amount("items", 7001), 0);
  EXPECT_TRUE(server->Store().All(Stored::kShopBuys, user).empty());
}

TEST_F(ShopFamilyTest, APopUpProductSellsOnceThroughItsOpenOffer) {
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  auto& store = server->Store();
  // No offer, a completed one, an ended one: refused, nothing granted.
  const std::optional<Stored::PopUpOffer> offers[] = {
      std::nullopt, Stored::PopUpOffer{9, 0, (now + 600) * 1000, 1}, Stored::PopUpOffer{9, 0, (now - 5) * 1000, 0}};
  for (const auto& offer : offers) {
    SCOPED_TRACE(offer ? "end " + std::to_string(offer->end) + ", complete " + std::to_string(offer->complete)
                       : std::string("no offer"));
    if (offer) store.Put(Stored::kPopUpOffers, user, 4, *offer);
    auto refused = Buy(9);
    EXPECT_EQ(refused.answer.ErrorCode, ContentsErrorCode::ALREADY_SHOP_SALE_END_DATE);
    EXPECT_EQ(refused.notifies, 0u);
  }
  EXPECT_EQ(Amount("assets", 1001), 1000);

  store.Put(Stored::kPopUpOffers, user, 4, {9, 0, (now + 600) * 1000, 0});
  auto bought = Buy(9);
  ASSERT_EQ(bought.answer.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(bought.answer.RewardItems.size(), 2u) << "the whole reward group";
  EXPECT_EQ(Amount("assets", 1001), 1000 - 100 + 50);
  EXPECT_EQ(Amount("items", 7001), 3);
  // The offer's completion follows the answer.
  auto after = link->Until(CGPacketId::GC_ShopMainPopUpStoreProcessionNotifyPacketId);
  ASSERT_FALSE(after.empty());
  auto& notify = dynamic_cast<CG::GCShopMainPopUpStoreProcessionNotifyPacket&>(*after.back());
  ASSERT_EQ(notify.PopUpStorDatas.size(), 1u);
  EXPECT_EQ(notify.PopUpStorDatas[0].PopUpStoreId, 4);
  EXPECT_EQ(notify.PopUpStorDatas[0].Complete, 1);
  EXPECT_EQ(Buy(9).answer.ErrorCode, ContentsErrorCode::ALREADY_SHOP_SALE_END_DATE) << "once";
  EXPECT_EQ(Amount("items", 7001), 3);
}

TEST_F(ShopFamilyTest, GoodsPastTheBagsLimitAreRefusedUnpaid) {
  PutAmount(server->Store(), user, "items", 7001, 20);
  auto full = Buy(2);  // 10 more of a 25 stack
  EXPECT_EQ(full.answer.ErrorCode, ContentsErrorCode::MAX_STACK_ITEM);
  EXPECT_EQ(full.notifies, 0u);
  EXPECT_TRUE(full.answer.RewardItems.empty());
  EXPECT_EQ(Amount("assets", 1001), 1000) << "the payment rolled back";
  EXPECT_EQ(Amount("items", 7001), 20);
  EXPECT_TRUE(server->Store().All(Stored::kShopBuys, user).empty());
  PutAmount(server->Store(), user, "items", 7001, 15);
  EXPECT_EQ(Buy(2).answer.ErrorCode, ContentsErrorCode::SUCCESS) << "exactly full is fine";
  EXPECT_EQ(Amount("items", 7001), 25);
}

TEST_F(ShopFamilyTest, ReceiptsVerifyAndGrantEachTokenOnce) {
  const std::string product = "com.vantrel.puzzle.dia120";
  const std::string token = Token("00112233445566778899aabbccddeeff", product, kPackage);
  auto first = BuyCash(product, token);
  ASSERT_EQ(first.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(first.RewardItems.size(), 1u);
  EXPECT_EQ(first.RewardItems[0].ItemTableId, 2001);
  EXPECT_EQ(first.RewardItems[0].ItemAmount, 120);
  EXPECT_EQ(Amount("assets", 2001), 180);
  // The same token again: success without goods.
  auto again = BuyCash(product, token);
  EXPECT_EQ(again.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_TRUE(again.RewardItems.empty());

  std::string changed = Token("ffeeddccbbaa99887766554433221100", product, kPackage);
  changed.back() = changed.back() == '0' ? '1' : '0';
  struct Case {
    const char* why;
    std::string productId, token, package;
    ContentsErrorCode code;
  };
  const Case cases[] = {
      {"another product's token", product, Token("0123456789abcdef0123456789abcdef", "vantrel_cash_01", kPackage), "",
       ContentsErrorCode::INVALID_SHOP_MAIN_INFO},
      {"one changed character", product, changed, "", ContentsErrorCode::INVALID_SHOP_MAIN_INFO},
      {"another key", product, Token("0123456789abcdef0123456789abcdef", product, kPackage, "guessed"), "",
       ContentsErrorCode::INVALID_SHOP_MAIN_INFO},
      {"no token", product, "", "", ContentsErrorCode::INVALID_SHOP_MAIN_INFO},
      {"another package", product, Token("0123456789abcdef0123456789abcdee", product, "com.other.game"),
       "com.other.game", ContentsErrorCode::FAIL_INVALID_PACKAGE_NAME},
      {"no such product", "com.vantrel.puzzle.none",
       Token("0123456789abcdef0123456789abcded", "com.vantrel.puzzle.none", kPackage), "",
       ContentsErrorCode::INVALID_SHOP_TABLE_DATA},
      {"off sale", "com.vantrel.puzzle.old",
       Token("0123456789abcdef0123456789abcdec", "com.vantrel.puzzle.old", kPackage), "",
       ContentsErrorCode::INVALID_SHOP_TABLE_DATA},
  };
  for (const Case& c : cases) {
    auto ans = BuyCash(c.productId, c.token, c.package.empty() ? kPackage : c.package);
    EXPECT_EQ(ans.ErrorCode, c.code) << c.why;
    EXPECT_TRUE(ans.RewardItems.empty()) << c.why;
  }
  EXPECT_EQ(Amount("assets", 2001), 180);
  // The used mark is kept for every account, not under the presenter.
  EXPECT_EQ(server->Store().All(Stored::kReceipts, 0).size(), 1u);
}

TEST_F(ShopFamilyTest, AReceiptUsedByOneAccountIsRefusedToAnother) {
  const std::string product = "com.vantrel.puzzle.dia120";
  const std::string token = Token("00112233445566778899aabbccddeeff", product, kPackage);
  ASSERT_EQ(BuyCash(product, token).ErrorCode, ContentsErrorCode::SUCCESS);
  const int64_t first = user;
  EXPECT_EQ(Amount("assets", 2001), 180);

  auto other = Login("another-shopper");
  server->Store().Put(Stored::kItemsSeeded, user, 0, {});
  CG::CGShopMainPurchaseCashReqPacket req;
  req.PackageName = kPackage;
  req.ProductId = product;
  req.PurchaseToken = token;
  auto refused = Ask<CG::GCShopMainPurchaseCashAnsPacket>(*other, req, CGPacketId::GC_ShopMainPurchaseCashAnsPacketId);
  EXPECT_EQ(refused.ErrorCode, ContentsErrorCode::INVALID_SHOP_MAIN_INFO);
  EXPECT_TRUE(refused.RewardItems.empty());
  EXPECT_EQ(Amount("assets", 2001), 0) << "the other account got no diamonds";
  EXPECT_TRUE(server->Store().All(Stored::kShopBuys, user).empty());

  // Its first presenter still gets the success answer, with nothing granted again.
  user = first;
  auto again = BuyCash(product, token);
  EXPECT_EQ(again.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_TRUE(again.RewardItems.empty());
  EXPECT_EQ(Amount("assets", 2001), 180);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
