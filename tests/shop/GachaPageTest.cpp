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
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "gameui/common/OptionSettings.h"
#include "lobby/LobbyFixture.h"
#include "network/state/ServerDataContainer.h"
#include "shop/gacha/UIGachaPage.h"
#include "shop/gacha/UIGachaRateInfo.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Shop {
namespace {

// Checks the gacha page at two levels: static rules fed with hand-made rows, and a real window
// opened in the lobby fixture whose views load over several frames. GachaPageViewTest registers
// the assets, the design rows and the server's gachas before OpenPage, since the window needs them
// as it opens; its tests then step frames past an injected delay to see which views appear and
// which are given back. The rate tests follow a product through the reward tables down to
// percentage texts.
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
  // The fixed `now` of 1 June 2026 decides the sale. Gacha 2 ended the day before and gacha 9 has
  // no design row, which leaves 1, 3 and 4 in the server's order. The design table is changed as
  // well as read: row 1 goes from products 1 and 2 to 101 and 201.
  const auto pages = UIGachaPage::ListPages(server, *design, now);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].tableData->GachaId, 1);
  EXPECT_EQ(pages[1].tableData->GachaId, 3);
  EXPECT_EQ(pages[2].tableData->GachaId, 4);
  for (const auto& p : pages) EXPECT_TRUE(p.checkSell);
  EXPECT_FALSE(pages[0].HasTimeLimit());
  EXPECT_TRUE(pages[1].HasTimeLimit());
  // Gacha 4's dates lie a month back, yet an end equal to its start sets no limit, so it is still
  // listed.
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
  // Paging wraps both ways: back from 0 of 3 gives 2, and forward from 2 gives 0. With one page
  // the step lands on itself, and with none the answer is still 0.
  for (const Page c :
       {Page{0, 3, false, 2}, Page{2, 3, true, 0}, Page{1, 3, true, 2}, Page{0, 1, true, 0}, Page{0, 0, true, 0}})
    EXPECT_EQ(UIGachaPage::ChangedPage(c.now, c.total, c.next), c.expected) << c.now << "/" << c.total;

  struct Tickets {
    int32_t ticketId;
    int64_t held;
    bool one, ten;
  };
  // One draw needs 1 ticket and ten need 10, so 9 allows only the single. Ticket id 0 allows
  // neither, however many are held: 50 gives false twice.
  for (const Tickets c : {Tickets{26001, 9, true, false}, Tickets{26001, 10, true, true},
                          Tickets{26001, 0, false, false}, Tickets{0, 50, false, false}}) {
    const auto use = UIGachaPage::TicketsFor(c.ticketId, c.held);
    EXPECT_EQ(use.one, c.one) << c.held;
    EXPECT_EQ(use.ten, c.ten) << c.held;
  }

  // A second value of -1 leaves the total as it is, where plain subtraction would give 101; 30 is
  // taken off to leave 70.
  EXPECT_EQ(UIGachaPage::WishPointsLeft(100, -1), 100);
  EXPECT_EQ(UIGachaPage::WishPointsLeft(100, 30), 70);
}

// Holds one chain for the rates to follow: merchandise 101 names reward item 14003, whose Value 5
// is a reward group, and that group spans packages 50 and 51. Only the package rows vary, through
// `packages`. Equipment runs in reverse here, row 1 being rarity 4, so item 1000001 is a legend.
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

// Each page's view loads through the asset system when the page is first
// shown: it shows once loaded; a load that completes after the page changed,
// or the window closed, is given back unseen; a failed one shows nothing.
class GachaPageViewTest : public LobbyTest {
 protected:
  // One address for each outcome of a load: kMachine is an asset with a page view, kNoView loads
  // but has none, and kMissing is never registered in the catalog, so its load fails.
  static constexpr const char* kMachine = "Gacha/TestMachine";
  static constexpr const char* kNoView = "Gacha/NoView";
  static constexpr const char* kMissing = "Gacha/Missing";

  void SetUp() override {
    LobbyTest::SetUp();
    GachaDetailItem::RegisterTemplate();
    Engine::CatalogEntry machine;
    machine.address = kMachine;
    machine.kind = GachaDetailItem::TemplateKind;
    Engine::AssetCatalog::Register(machine);
    Engine::CatalogEntry plain;
    plain.address = kNoView;
    Engine::AssetCatalog::Register(plain);
    auto* tables = Engine::GameObject::Create("DataTable")->AddComponent<Data::DataTable>();
    tables->shopGachaTable = Load<Data::ShopGachaTable>(R"({"datas": [
      {"Id": 1, "GachaId": 1, "GachaName": "Gacha/Name_1", "GachaPrefab": "Gacha/TestMachine"},
      {"Id": 2, "GachaId": 2, "GachaPrefab": "Gacha/NoView"},
      {"Id": 3, "GachaId": 3, "GachaPrefab": "Gacha/Missing"}]})",
                                                        "ShopGachaTable");
    auto* mirror = Engine::GameObject::Create("Mirror")->AddComponent<Network::ServerDataContainer>();
    const Engine::DateTime never(1900, 1, 1);
    mirror->ShopGachas = std::vector{Server(1, never, never), Server(2, never, never), Server(3, never, never)};
  }
  void TearDown() override {
    Engine::AssetCatalog::Unregister(kMachine);
    Engine::AssetCatalog::Unregister(kNoView);
    LobbyTest::TearDown();
  }
  // The window once open: it asks for the first page's view as it opens.
  UIGachaPage* OpenPage() {
    UI()->Show<UIGachaPage>();
    for (int i = 0; i < 64 && !Newest<UIGachaPage>(); ++i) Frame();
    return Newest<UIGachaPage>();
  }
  // The views built under the page's view position.
  static size_t Built(UIGachaPage* page) {
    return page->itemPos.Get()->GetComponentsInChildren<GachaDetailItem>(true).size();
  }
};

TEST_F(GachaPageViewTest, TheViewsLoadInPageOrderBeforeThePagesShow) {
  Engine::Assets::InjectDelay(kMachine, 10);
  VantrelPuzzle::Dialogue::DialogueManager::Build(nullptr);
  UIGachaPage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(VantrelPuzzle::Dialogue::DialogueManager::Instance()->Triggers(), std::vector<std::string>{"시작_장비가챠"})
      << "the story hears the page open";
  ASSERT_EQ(page->pages().size(), 3u);
  // The first view still loads: no later one is asked for, no dot made, no page shown.
  Frame(3);
  EXPECT_EQ(page->PageView(0), nullptr);
  // No reference yet means the second view was not asked for: the loads run one after another, and
  // the first is still waiting out its delay of 10.
  EXPECT_EQ(Engine::Assets::ReferenceCount(kNoView), 0);
  EXPECT_FALSE(Logged("gacha: the view \"Gacha/NoView\""));
  EXPECT_TRUE(page->dotImgs.empty());
  page->OnClickChagePgae(true);
  EXPECT_EQ(page->nowPage(), 0) << "no paging before the pages show";
  std::vector<std::string> toasts;
  // The hook refers to the local `toasts` but is stored outside this test, so it is emptied again
  // right after the one call that needs it.
  VantrelPuzzle::UIToastMessage::OnShowRequested() = [&toasts](const std::string& t) { toasts.push_back(t); };
  page->OnClickOneBtn();
  VantrelPuzzle::UIToastMessage::OnShowRequested() = {};
  EXPECT_EQ(toasts, std::vector<std::string>{"Menu/Gacha_End_Time_Item"}) << "a draw refuses until the pages show";

  // With the three frames above this makes 15, past the delay of 10, so the first view has landed
  // and the two undelayed loads behind it have finished too.
  Frame(12);
  GachaDetailItem* view = page->PageView(0);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(view->transform()->parent(), page->itemPos.Get()->transform());
  EXPECT_EQ(view->title.Get()->text(), "Gacha/Name_1");
  EXPECT_EQ(Built(page), 1u);
  // The later pages' loads followed in order: one is no page view, one does not load.
  EXPECT_EQ(page->PageView(1), nullptr);
  EXPECT_EQ(page->PageView(2), nullptr);
  EXPECT_EQ(Engine::Assets::ReferenceCount(kNoView), 0) << "an instance without a page view is given back";
  EXPECT_TRUE(Logged("gacha: the view \"Gacha/NoView\" of gacha 2 is no page view; the page shows none"));
  EXPECT_TRUE(Logged("gacha: the view \"Gacha/Missing\" of gacha 3 did not load"));
  EXPECT_EQ(page->dotImgs.size(), 3u);

  // Paging shows and hides the built views; none is loaded again.
  page->OnClickChagePgae(true);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  page->OnClickChagePgae(false);
  // Longer than the injected delay: a view wrongly loaded again would have landed by now and shown
  // as another pointer or a second built one.
  Frame(12);
  EXPECT_EQ(page->PageView(0), view);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(Built(page), 1u);
}

TEST_F(GachaPageViewTest, OneDotPerPageWhiteOnTheShownPageAndTheToggleFollowsTheOption) {
  VantrelPuzzle::OptionSettings::Settings().gachaAutoOpen = true;
  UIGachaPage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Dots are made only after the views have loaded, so an open window alone is not enough to look
  // at them.
  for (int i = 0; i < 64 && page->dotImgs.empty(); ++i) Frame();
  ASSERT_EQ(page->dotImgs.size(), 3u);
  ASSERT_NE(page->autoOpenToggleBtn.Get(), nullptr);
  EXPECT_TRUE(page->autoOpenToggleBtn->isOn()) << "the stored option";
  auto shade = [&](size_t i) { return page->dotImgs[i].Get()->color.r; };
  // The click at the end of each round moves to the page the next round expects; the third wraps
  // back to 0. Only red is read: 1.0 on the shown page's dot and 0.5 on the rest.
  for (int shown : {0, 1, 2}) {
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(page->dotImgs[i].Get()->transform()->parent(), page->gridDot.Get()->transform());
      EXPECT_FLOAT_EQ(shade(i), static_cast<int>(i) == shown ? 1.0f : 0.5f) << "page " << shown << ", dot " << i;
    }
    page->OnClickChagePgae(true);
  }
  page->autoOpenToggleBtn->SetIsOn(false);
  EXPECT_FALSE(VantrelPuzzle::OptionSettings::Settings().gachaAutoOpen) << "a change is stored";
}

TEST_F(GachaPageViewTest, AWindowGoneWhileItsViewLoadsLeavesNothing) {
  Engine::Assets::InjectDelay(kMachine, 10);
  UIGachaPage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Destroyed while the view still has frames to wait, so `page` must not be used after this. The
  // 12 frames carry the load past its delay of 10, and both counts must then be 0: the late
  // arrival is released, not kept for a window that is gone.
  Engine::Object::Destroy(page->gameObject());
  Frame(12);
  EXPECT_EQ(Engine::Assets::ReferenceCount(kMachine), 0);
  EXPECT_EQ(Engine::Assets::TrackedInstanceCount(), 0u);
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
  // The rates add up to 1 + 9 + 30 + 60 + 10 = 110 across both packages. Legend is 1 / 110 = 0.91%
  // and normal 60 / 110 = 54.55%. Gold has no text of its own but still counts in the total, so
  // the four shares come to 90.91%.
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
  // The input is a fraction, shown as a percentage with two decimals. 1/32 is exactly 3.125%, a
  // true tie, and must go up to 3.13, where the usual printf rounding to even would give 3.12.
  // 0.00004 is 0.004% and falls to 0.00%.
  for (const Case c : {Case{1.0 / 32, "3.13%"}, Case{0.00004, "0.00%"}, Case{1.0, "100.00%"}, Case{0.0, "0.00%"}})
    EXPECT_EQ(UIGachaRateInfo::Percent(c.share), c.text) << c.share;
}

}  // namespace
}  // namespace VantrelPuzzle::Shop
