// The gacha page's rules: which gachas are listed, paging, ticket use, wish
// points, the page views and the rate popup's texts.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/ItemTable.h"
#include "data/ShopTable.h"
#include "engine/GameObject.h"
#include "engine/TemplateRegistry.h"
#include "engine/Transform.h"
#include "lobby/LobbyFixture.h"
#include "shop/gacha/UIGachaPage.h"
#include "shop/gacha/UIGachaRateInfo.h"

namespace VantrelPuzzle::Shop {
namespace {

template <class Table>
std::shared_ptr<Table> Load(const char* text, const char* file) {
  auto table = std::make_shared<Table>();
  table->Load(nlohmann::json::parse(text), file);
  return table;
}

PellowBase::ShopGachaData Server(int32_t id, Engine::DateTime start, Engine::DateTime end) {
  PellowBase::ShopGachaData g;
  g.GachaId = id;
  g.Gacha1MerchandiseId = 100 + id;
  g.Gacha10MerchandiseId = 200 + id;
  g.SaleStartDate = start;
  g.SaleEndDate = end;
  return g;
}

TEST(GachaPage, ListsGachasOnSaleWithTheServersProducts) {
  auto design = Load<Data::ShopGachaTable>(R"({"datas": [
    {"Id": 1, "GachaId": 1, "Gacha1MerchandiseId": 1, "Gacha10MerchandiseId": 2},
    {"Id": 2, "GachaId": 2}, {"Id": 3, "GachaId": 3}, {"Id": 4, "GachaId": 4}]})",
                                           "ShopGachaTable");
  const Engine::DateTime now(2026, 6, 1);
  const Engine::DateTime never(1900, 1, 1);
  const std::vector<PellowBase::ShopGachaData> server = {
      Server(1, never, never),                                                 // no time limit
      Server(2, Engine::DateTime(2026, 5, 1), Engine::DateTime(2026, 5, 31)),  // over
      Server(9, never, never),                                                 // no design row
      Server(3, Engine::DateTime(2026, 5, 1), Engine::DateTime(2026, 7, 1)),   // on sale
      Server(4, Engine::DateTime(2026, 5, 1), Engine::DateTime(2026, 5, 1)),   // end = start: no limit
  };
  const auto pages = UIGachaPage::ListPages(server, *design, now);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].tableData->GachaId, 1);
  EXPECT_EQ(pages[1].tableData->GachaId, 3);
  EXPECT_EQ(pages[2].tableData->GachaId, 4);
  for (const auto& p : pages) EXPECT_TRUE(p.checkSell);
  EXPECT_FALSE(pages[0].HasTimeLimit());
  EXPECT_TRUE(pages[1].HasTimeLimit());
  EXPECT_FALSE(pages[2].HasTimeLimit());
  // The design row now names the server's products, for the rate popup too.
  EXPECT_EQ(design->GetData(1).Gacha1MerchandiseId, 101);
  EXPECT_EQ(design->GetData(1).Gacha10MerchandiseId, 201);
}

TEST(GachaPage, PagingTicketsAndWishPoints) {
  struct Page {
    int now, total;
    bool next;
    int expected;
  };
  for (const Page c :
       {Page{0, 3, false, 2}, Page{2, 3, true, 0}, Page{1, 3, true, 2}, Page{0, 1, true, 0}, Page{0, 0, true, 0}})
    EXPECT_EQ(UIGachaPage::ChangedPage(c.now, c.total, c.next), c.expected) << c.now << "/" << c.total;

  struct Tickets {
    int32_t ticketId;
    int64_t held;
    bool one, ten;
  };
  for (const Tickets c : {Tickets{26001, 9, true, false}, Tickets{26001, 10, true, true},
                          Tickets{26001, 0, false, false}, Tickets{0, 50, false, false}}) {
    const auto use = UIGachaPage::TicketsFor(c.ticketId, c.held);
    EXPECT_EQ(use.one, c.one) << c.held;
    EXPECT_EQ(use.ten, c.ten) << c.held;
  }

  EXPECT_EQ(UIGachaPage::WishPointsLeft(100, -1), 100);
  EXPECT_EQ(UIGachaPage::WishPointsLeft(100, 30), 70);
}

struct RateTables : Data::DataTableSet {
  explicit RateTables(const char* packages) {
    shopTable =
        Load<Data::ShopTable>(R"({"datas": [{"Id": 1, "MerchandiseId": 101, "RewardId": 14003}]})", "ShopTable");
    itemTable = Load<Data::ItemTable>(R"({"datas": [{"Id": 14003, "Type": 14, "Value": 5}]})", "ItemTable");
    rewardInfoTable = Load<Data::RewardInfoTable>(R"({"data": [
      {"Id": 1, "RewardGroupID": 5, "RewardPackageID": 50}, {"Id": 2, "RewardGroupID": 5, "RewardPackageID": 51}]})",
                                                  "RewardInfoTable");
    rewardPackageInfoTable = Load<Data::RewardPackageInfoTable>(packages, "RewardPackageInfoTable");
    equipmentTable = Load<Data::EquipmentTable>(R"({"datas": [
      {"Id": 1, "Rarity": 4}, {"Id": 2, "Rarity": 3}, {"Id": 3, "Rarity": 2}, {"Id": 4, "Rarity": 1}]})",
                                                "EquipmentTable");
  }
};

// A page's view comes from its row's template; a missing one, or one that is
// no page view, still gives a plain view with the page's texts.
class GachaPageViewTest : public LobbyTest {};

TEST_F(GachaPageViewTest, ComesFromTheRowsTemplateOrAPlainView) {
  Engine::TemplateRegistry::Register("Gacha/TestMachine", [] { return GachaDetailItem::Build("TestMachine"); });
  Engine::TemplateRegistry::Register("Gacha/NoView", [] { return Engine::GameObject::CreateUI("NoView"); });
  Engine::GameObject* parent = Engine::GameObject::CreateUI("itemPos");
  struct Case {
    const char* address;
    const char* name;
  };
  for (const Case c : {Case{"Gacha/TestMachine", "TestMachine"}, Case{"Gacha/NoView", "Gacha/NoView"},
                       Case{"Gacha/Unknown", "Gacha/Unknown"}, Case{"", "GachaView"}}) {
    GachaDetailItem* view = UIGachaPage::MakePageView(c.address, parent);
    ASSERT_NE(view, nullptr) << c.address;
    EXPECT_EQ(view->gameObject()->name(), c.name) << c.address;
    EXPECT_EQ(view->transform()->parent(), parent->transform()) << c.address;
    ASSERT_NE(view->title.Get(), nullptr) << c.address;
    view->SetText("Gacha/Name_1", "Gacha/Explain_1");
  }
  Engine::TemplateRegistry::Unregister("Gacha/TestMachine");
  Engine::TemplateRegistry::Unregister("Gacha/NoView");
}

TEST(GachaRates, SharesOfEachRarityOverAllRates) {
  Data::ShopGachaData row;
  row.GachaId = 1;
  row.Gacha1MerchandiseId = 101;
  // Legend 1, Epic 9, Rare 30, Normal 60 and gold 10; a rate of 0 counts for nothing.
  const RateTables tables(R"({"datas": [
    {"Id": 1, "RewardPackageID": 50, "RewardItemID": 1000001, "RewardItemCount": 1, "RelativeGetRate": 1},
    {"Id": 2, "RewardPackageID": 50, "RewardItemID": 1000002, "RewardItemCount": 1, "RelativeGetRate": 9},
    {"Id": 3, "RewardPackageID": 51, "RewardItemID": 1000003, "RewardItemCount": 1, "RelativeGetRate": 30},
    {"Id": 4, "RewardPackageID": 51, "RewardItemID": 1000004, "RewardItemCount": 1, "RelativeGetRate": 60},
    {"Id": 5, "RewardPackageID": 51, "RewardItemID": 1001, "RewardItemCount": 100, "RelativeGetRate": 10},
    {"Id": 6, "RewardPackageID": 51, "RewardItemID": 1000001, "RewardItemCount": 1, "RelativeGetRate": 0}]})");
  EXPECT_EQ(UIGachaRateInfo::Rates(row, tables), (std::array<std::string, 4>{"0.91%", "8.18%", "27.27%", "54.55%"}));

  // Nothing with a rate: no share at all rather than a division by zero.
  const RateTables empty(R"({"datas": [
    {"Id": 1, "RewardPackageID": 50, "RewardItemID": 1000001, "RewardItemCount": 1, "RelativeGetRate": 0}]})");
  EXPECT_EQ(UIGachaRateInfo::Rates(row, empty), (std::array<std::string, 4>{"-", "-", "-", "-"}));
  row.Gacha1MerchandiseId = 999;  // a product without a shop row
  EXPECT_EQ(UIGachaRateInfo::Rates(row, tables), (std::array<std::string, 4>{"-", "-", "-", "-"}));

  struct Case {
    double share;
    const char* text;
  };
  for (const Case c : {Case{1.0 / 32, "3.13%"}, Case{0.00004, "0.00%"}, Case{1.0, "100.00%"}, Case{0.0, "0.00%"}})
    EXPECT_EQ(UIGachaRateInfo::Percent(c.share), c.text) << c.share;
}

}  // namespace
}  // namespace VantrelPuzzle::Shop
