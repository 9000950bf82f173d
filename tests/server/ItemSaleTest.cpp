// Item sale (2140 -> 2141) of the stand-in, over loopback with a bare game
// connection: the notifies before the answer, and the rows left behind.
#include <gtest/gtest.h>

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

// 7001 sells for gold (a wallet kind), 7002 for another item, 7003 has no
// price, 7004 is priced in an id without a row.
constexpr const char* kItemTable = R"({"datas": [
  {"Id": 1001, "Type": 1},
  {"Id": 7001, "Type": 7, "SellItemID": 1001, "SellAmount": 10},
  {"Id": 7002, "Type": 7, "SellItemID": 7005, "SellAmount": 3},
  {"Id": 7003, "Type": 7, "SellItemID": 1001, "SellAmount": 0},
  {"Id": 7004, "Type": 7, "SellItemID": 99999, "SellAmount": 4},
  {"Id": 7005, "Type": 7}
]})";

// Gives each test a logged-in account with known rows: 100 gold and two each of 7001 to 7004. 7005
// is left out on purpose, so it can serve both as an item not held and as one received for the
// first time.
class ItemSaleTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("item-sale", {{"ItemTable.json", kItemTable}});
    StartServer(assets.string());
    link = Login("sale-player");
    // A seeded account, so the first-data seeding leaves these rows alone.
    auto& store = server->Store();
    store.Put(Stored::kItemsSeeded, user, 0, {});
    PutAmount(store, user, "assets", 1001, 100);
    for (int id : {7001, 7002, 7003, 7004}) PutAmount(store, user, "items", id, 2);
  }
  void TearDown() override {
    // Closes the test's connection before the base class takes down the server.
    link.reset();
    ServerFixture::TearDown();
  }

  struct Sold {
    std::vector<PacketPtr> notifies;
    CG::GCSellItemAnsPacket answer;
  };
  // Until() returns the packets up to and including the answer. The last one is therefore the
  // answer and the others are the notifies that came before it; a notify sent later would not be
  // in the list, so the counts in the tests check the order too.
  Sold Sell(int32_t id, int64_t amount = 1) {
    CG::CGSellItemReqPacket req;
    req.ItemTableId = id;
    req.ItemAmount = amount;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_SellItemAnsPacketId);
    Sold out;
    // Without an answer there is no last packet to look at, so the failure is recorded and an
    // UNKNOWN answer returned, which no test expects.
    if (got.empty()) {
      ADD_FAILURE() << "no sale answer for item " << id;
      out.answer.ErrorCode = ContentsErrorCode::UNKNOWN;
      return out;
    }
    out.answer = dynamic_cast<CG::GCSellItemAnsPacket&>(*got.back());
    got.pop_back();
    out.notifies = std::move(got);
    return out;
  }
  // An absent row gives nullopt, which differs from a row holding "0"; the test of the last sale
  // relies on that.
  std::optional<std::string> Row(const char* family, int64_t key) {
    return AmountRow(server->Store(), user, family, key);
  }

  std::unique_ptr<GameLink> link;
};

TEST_F(ItemSaleTest, SaleForAWalletKindTakesOneAndPaysTheTablePriceWithNotifiesFirst) {
  Sold sold = Sell(7001);
  ASSERT_EQ(sold.answer.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(sold.answer.RewardItems.size(), 1u);
  EXPECT_EQ(sold.answer.RewardItems[0].ItemTableId, 1001);
  EXPECT_EQ(sold.answer.RewardItems[0].ItemAmount, 10);
  // The item taken is told first, the price paid second. Both carry the new total, not the change:
  // 2 - 1 = 1 of item 7001, and 100 + 10 = 110 gold.
  ASSERT_EQ(sold.notifies.size(), 2u);
  auto* item = dynamic_cast<CG::GCUpdateItemNotifyPacket*>(sold.notifies[0].get());
  ASSERT_TRUE(item && item->Item);
  EXPECT_EQ(item->Item->TableId, 7001);
  EXPECT_EQ(item->Item->Amount, 1);
  auto* wallet = dynamic_cast<CG::GCPlayerAssetNotifyPacket*>(sold.notifies[1].get());
  ASSERT_NE(wallet, nullptr);
  ASSERT_EQ(wallet->List.size(), 1u);
  EXPECT_EQ(wallet->List[0].TableId, 1001);
  EXPECT_EQ(wallet->List[0].Amount, 110);
  EXPECT_EQ(Row("items", 7001), "1");
  EXPECT_EQ(Row("assets", 1001), "110");

  // The last one goes: its row is removed and the notify says 0.
  Sold last = Sell(7001);
  ASSERT_EQ(last.answer.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(Row("items", 7001).has_value());
  auto* gone = dynamic_cast<CG::GCUpdateItemNotifyPacket*>(last.notifies.at(0).get());
  ASSERT_TRUE(gone && gone->Item);
  EXPECT_EQ(gone->Item->Amount, 0);
  // Both pieces are sold and the row is gone, so a third sale is refused.
  EXPECT_EQ(Sell(7001).answer.ErrorCode, ContentsErrorCode::CANT_SELL_ITEM);
}

// The price is 3 of item 7005, of which the account has no row yet. It therefore arrives as an
// item notify marked new, where gold came as a wallet notify.
TEST_F(ItemSaleTest, PriceInAPlainItemIsToldAsANewItem) {
  Sold sold = Sell(7002);
  ASSERT_EQ(sold.answer.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(sold.notifies.size(), 2u);
  auto* price = dynamic_cast<CG::GCUpdateItemNotifyPacket*>(sold.notifies[1].get());
  ASSERT_TRUE(price && price->Item);
  EXPECT_EQ(price->Item->TableId, 7005);
  EXPECT_EQ(price->Item->Amount, 3);
  EXPECT_TRUE(price->IsNew);
  EXPECT_EQ(Row("items", 7005), "3");
}

TEST_F(ItemSaleTest, RefusedSalesChangeNoRow) {
  struct Case {
    const char* name;
    int32_t id;
    int64_t amount;
    ContentsErrorCode code;
  };
  // The last case asks for 2 of an item of which exactly 2 are held, so it is the amount itself
  // that is refused, not a shortage. Id 123456 is in neither the table nor the account.
  const Case cases[] = {
      {"no price", 7003, 1, ContentsErrorCode::CANT_SELL_ITEM},
      {"price item without a row", 7004, 1, ContentsErrorCode::CANT_SELL_ITEM},
      {"not held", 7005, 1, ContentsErrorCode::CANT_SELL_ITEM},
      {"no row at all", 123456, 1, ContentsErrorCode::CANT_SELL_ITEM},
      {"more than one", 7001, 2, ContentsErrorCode::INVALID_ITEM_AMOUNT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sold sold = Sell(c.id, c.amount);
    EXPECT_EQ(sold.answer.ErrorCode, c.code);
    EXPECT_TRUE(sold.notifies.empty());
    EXPECT_TRUE(sold.answer.RewardItems.empty());
  }
  // Checked once after all the cases, so a row changed by any of them would show here.
  for (int id : {7001, 7002, 7003, 7004}) EXPECT_EQ(Row("items", id), "2") << id;
  EXPECT_EQ(Row("assets", 1001), "100");
}

TEST_F(ItemSaleTest, ScriptedErrorIsAnsweredWithoutSelling) {
  // The stored 715 is answered as CANT_SELL_ITEM and is used up by one request: the row still says
  // 2 after the first sale, and the second goes through.
  server->Store().Put(Stored::kScriptedErrors, user, static_cast<int64_t>(CGPacketId::CG_SellItemReqPacketId), {715});
  EXPECT_EQ(Sell(7001).answer.ErrorCode, ContentsErrorCode::CANT_SELL_ITEM);
  EXPECT_EQ(Row("items", 7001), "2");
  EXPECT_EQ(Sell(7001).answer.ErrorCode, ContentsErrorCode::SUCCESS);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
