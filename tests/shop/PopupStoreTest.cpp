// The pop-up store: open offers as tabs, the chosen one shown and marked,
// types without icons, reward scrolling, the countdown closing the window and
// stopping with it, and an unknown product.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/ShopTable.h"
#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/TimerManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "lobby/LobbyFixture.h"
#include "network/state/ServerDataContainer.h"
#include "shop/PopupStoreUI.h"
#include "shop/ShopPrice.h"

namespace VantrelPuzzle::Shop {
namespace {

// Parses the text and loads it into a new table of the given type, shared because DataTable holds
// its tables that way. Malformed JSON throws from parse, so a typing error in a fixture fails in
// SetUp.
template <class Table>
std::shared_ptr<Table> Load(const std::string& text, const char* file) {
  auto table = std::make_shared<Table>();
  table->Load(nlohmann::json::parse(text), file);
  return table;
}

class PopupStoreTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Toasts are collected instead of shown, so the tests can check both the text and how many
    // were raised.
    UIToastMessage::OnShowRequested() = [this](const std::string& text) { toasts.push_back(text); };
    now = GameTime::UtcNow();
    auto* tables = Engine::GameObject::Create("DataTable")->AddComponent<Data::DataTable>();
    // Offers 1-3 sell products 31-33; offer 2 has no restriction rows, offer 3 a type past the icons.
    tables->popUpStoreTable = Load<Data::ShopPopUpStoreTable>(R"({"datas": [
      {"Id": 1, "PopUpMerchandiseId": 31, "PopUpName": "P1", "RestrictIds_array": [1]},
      {"Id": 2, "PopUpMerchandiseId": 32, "PopUpName": "P2", "RestrictIds_array": []},
      {"Id": 3, "PopUpMerchandiseId": 33, "PopUpName": "P3", "RestrictIds_array": [2]}]})",
                                                              "ShopPopUpStoreTable");
    tables->popUpStoreRestrictTable = Load<Data::ShopPopUpStoreRestrictTable>(
        R"({"datas": [{"Id": 1, "Type": 3, "Value": 1}, {"Id": 2, "Type": 5, "Value": 0}]})",
        "ShopPopUpStoreRestrictTable");
    // Product 31 rewards group 1 (nine items), 32 group 2 (eight).
    tables->shopTable = Load<Data::ShopTable>(R"({"datas": [
      {"Id": 1, "MerchandiseId": 31, "RewardId": 1}, {"Id": 2, "MerchandiseId": 32, "RewardId": 2}]})",
                                              "ShopTable");
    // A product's rewards are reached in steps: its RewardId in the shop table names an info row,
    // that names a package, and the package rows list the items. Both groups use the same number
    // at each step, which keeps the chain easy to follow.
    nlohmann::json infos = nlohmann::json::array(), packages = nlohmann::json::array(), items = nlohmann::json::array();
    for (int group = 1; group <= 2; ++group) {
      infos.push_back({{"Id", group}, {"RewardGroupID", group}, {"RewardPackageID", group}});
      for (int i = 0; i < (group == 1 ? 9 : 8); ++i)
        packages.push_back({{"Id", group * 100 + i},
                            {"RewardPackageID", group},
                            {"RewardItemID", 7001 + i},
                            {"RewardItemCount", i + 1},
                            {"RelativeGetRate", 1}});
    }
    for (int i = 0; i < 9; ++i) items.push_back({{"Id", 7001 + i}, {"Type", 7}});
    items.push_back({{"Id", kGoldId}, {"Type", 1}});
    tables->rewardInfoTable = Load<Data::RewardInfoTable>(nlohmann::json{{"data", infos}}.dump(), "RewardInfoTable");
    tables->rewardPackageInfoTable =
        Load<Data::RewardPackageInfoTable>(nlohmann::json{{"datas", packages}}.dump(), "RewardPackageInfoTable");
    tables->itemTable = Load<Data::ItemTable>(nlohmann::json{{"datas", items}}.dump(), "ItemTable");

    mirror = Engine::GameObject::Create("Mirror")->AddComponent<Network::ServerDataContainer>();
    std::vector<PellowBase::ShopMerchandiseData> products;
    // Product 33 is left out on purpose of this list: offer 3 sells it, which gives the last test
    // an open offer whose product is unknown.
    for (int id : {31, 32}) {
      PellowBase::ShopMerchandiseData d;
      d.MerchandiseId = id;
      d.CostType = PellowBase::ShopCostType::CostGold;
      d.CostValue = 500;
      products.push_back(d);
    }
    mirror->_InitShopProducts(&products, 1);
    // Offer 9 is complete and 8 has ended: neither is listed.
    mirror->PopupStoreList = {Offer(1, 31, 3600), Offer(9, 31, 3600, true), Offer(2, 32, 3600), Offer(8, 31, -5),
                              Offer(3, 33, 3600)};
  }
  // The start lies a minute back, so an offer has already begun. The end is counted from now, and
  // a negative value, such as the -5 of offer 8, makes one that is already over.
  Network::ClientPopupStoreData Offer(int32_t id, int32_t product, int seconds, bool complete = false) const {
    PellowBase::ShopPopUpStoreProceesionData d;
    d.PopUpStoreId = id;
    d.MerchandiseId = product;
    d.StartDate = now.AddSeconds(-60);
    d.EndDate = now.AddSeconds(seconds);
    d.Complete = complete ? 1 : 0;
    return Network::ClientPopupStoreData(d);
  }
  PopupStoreUI* Show(const Network::ClientPopupStoreData& data) {
    // The offer is captured by copy, so the callback does not depend on the caller's temporary
    // still existing when it runs. The frames afterwards let the window settle or close itself,
    // and in the latter case the result is null.
    UI()->Show<PopupStoreUI>([data](PopupStoreUI* window) { window->ShowPopupStore(data); });
    Frame(3);
    return Newest<PopupStoreUI>();
  }

  // Sets the held gold through the mirror's asset update. The table id must be that of the gold
  // row in the item table, and the amount is the new total for each case, not an addition.
  void HoldGold(int64_t amount) {
    PellowBase::PlayerAssetInfo gold;
    gold.TableId = kGoldId;
    gold.ItemType = PellowBase::ItemType::Gold;
    gold.Amount = amount;
    std::vector<PellowBase::PlayerAssetInfo> assets{gold};
    mirror->UpdateAssets(&assets);
  }

  static constexpr int32_t kGoldId = 1;
  Engine::DateTime now;
  Network::ServerDataContainer* mirror = nullptr;
  std::vector<std::string> toasts;
};

const std::string kTimeOut = "SystemInfo/PopupStoreTimeOutClose";

TEST_F(PopupStoreTest, OpenOffersBecomeTabsAndOnlyShownOnesAreMarked) {
  PopupStoreUI* window = Show(*mirror->GetPopupStoreData(2));
  ASSERT_NE(window, nullptr);
  // Of the five listed offers, 9 is complete and 8 is over, which leaves 1, 2 and 3 in list order.
  // Tab index 1 is therefore offer 2.
  ASSERT_EQ(window->tabs().size(), 3u);
  const bool selected[] = {false, true, false};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(window->tabs()[i].Get()->Selected(), selected[i]) << i;
  EXPECT_EQ(window->selectedTab()->ClientData().PopUpStoreId, 2);
  EXPECT_EQ(window->storeName.Get()->text(), "P2");
  // Offer 2 sells product 32, whose group 2 has eight items. Eight is the largest count here that
  // stays still; the ninth item of offer 1 turns scrolling on.
  EXPECT_EQ(window->shownRewards(), 8u);
  EXPECT_FALSE(window->rewardScroll.Get()->vertical) << "eight rewards do not scroll";
  // Being listed as a tab is not enough to be marked: offer 1 stays unmarked until its tab is
  // clicked below.
  EXPECT_FALSE(mirror->GetPopupStoreData(1)->isPopuped);
  EXPECT_TRUE(mirror->GetPopupStoreData(2)->isPopuped);
  // Restriction type 3 has an icon and a picture; no rows and a type past the list have none.
  EXPECT_EQ(window->tabs()[0].Get()->shownIcon(), "PopupStore[main_quest]");
  EXPECT_EQ(window->tabs()[1].Get()->shownIcon(), "");
  EXPECT_EQ(window->tabs()[2].Get()->shownIcon(), "");
  EXPECT_EQ(window->shownPicture(), "");

  // A click has to move everything together: the selection, the rewards, the picture and the mark.
  // Offer 1 leads through restriction row 1 to type 3, hence the main_quest images.
  window->tabs()[0].Get()->OnClickItem();
  EXPECT_TRUE(window->tabs()[0].Get()->Selected());
  EXPECT_FALSE(window->tabs()[1].Get()->Selected());
  EXPECT_EQ(window->shownRewards(), 9u);
  EXPECT_TRUE(window->rewardScroll.Get()->vertical) << "nine rewards scroll";
  EXPECT_EQ(window->shownPicture(), "PopupStore[image_main_quest]");
  EXPECT_TRUE(mirror->GetPopupStoreData(1)->isPopuped);
}

TEST_F(PopupStoreTest, TheCountdownClosesTheWindowAndStopsWhenItIsClosed) {
  mirror->PopupStoreList = {Offer(1, 31, 3)};
  PopupStoreUI* window = Show(Network::ClientPopupStoreData{});
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->tabs()[0].Get()->Selected()) << "no offer asked: the first";
  // Six seconds run well past the three-second end, so a countdown that fired repeatedly would
  // show up as more than one toast.
  Seconds(6);
  EXPECT_EQ(Newest<PopupStoreUI>(), nullptr);
  EXPECT_EQ(toasts, std::vector<std::string>{kTimeOut});

  // Closed by the player: no timer is left to close it again or toast later.
  mirror->PopupStoreList = {Offer(1, 31, 3)};
  window = Show(Network::ClientPopupStoreData{});
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->counting());
  // Other timers may be running, so the count is taken while this window is counting and only has
  // to drop after the close.
  const size_t timers = Drovane::TimerManager::Instance()->ActiveCount();
  window->Close();
  Frame(2);
  EXPECT_LT(Drovane::TimerManager::Instance()->ActiveCount(), timers);
  // Waits beyond the offer's end. The one toast expected is still the one from the first half of
  // the test.
  Seconds(6);
  EXPECT_EQ(toasts.size(), 1u) << "no toast from a closed window";
}

// The buy button takes its disabled state exactly when the offer's product cannot be bought.
TEST_F(PopupStoreTest, TheBuyButtonIsDisabledForASoldOutOrUnaffordableOffer) {
  using State = ShopProductPurchaseState;
  struct Case {
    const char* what;
    int64_t gold;
    int32_t dayLimit;
    int32_t boughtToday;
    State state;
  };
  // The price is 500 gold, so 600 covers it and 400 does not. A day limit of 0 sets no bound, 1
  // with one bought is used up, and 2 with one bought still leaves a purchase.
  const Case cases[] = {
      {"affordable", 600, 0, 0, State::Available},
      {"short of gold", 400, 0, 0, State::NotEnoughCost},
      {"sold out today", 600, 1, 1, State::LimitPurchaseCount},
      {"one left today", 600, 2, 1, State::Available},
  };
  mirror->PopupStoreList = {Offer(1, 31, 3600)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoldGold(c.gold);
    // A reference into the mirror, so the edits change the stored product. Gold, limit and buy
    // count are all in place before Show(), because the window works out its state from them when
    // it is filled.
    auto& product = mirror->ShopProducts->at(31);
    product.BuyLimitCount = c.dayLimit;
    product.BuyLimitResetType = PellowBase::ShopResetType::Day;
    Network::ShopUserStateData bought;
    bought.BuyLImitDay = std::map<int32_t, int32_t>{{31, c.boughtToday}};
    mirror->ShopState = bought;
    PopupStoreUI* window = Show(Network::ClientPopupStoreData{});
    ASSERT_NE(window, nullptr);
    // The button is found by the handler it is bound to. Exactly one match is required before
    // buttons[0] is used, and the cast then checks that it is a kind that can be disabled.
    const auto buttons = Drovane::ButtonBinding::Find(window->gameObject(), "OnClickBuy");
    ASSERT_EQ(buttons.size(), 1u);
    auto* buy = dynamic_cast<Drovane::DisableStateButton*>(buttons[0]);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(window->shopPrice.Get()->PurchaseState(), c.state);
    EXPECT_EQ(buy->Disabled(), c.state != State::Available);
    // The window has to be gone before the next round, or Newest() could return one filled with
    // the previous case's values.
    window->Close();
    Frame(2);
  }
}

// With only a complete offer there is nothing to list, so the window closes within the frames of
// Show() and raises the same toast as a countdown that ran out.
TEST_F(PopupStoreTest, NoOpenOfferClosesAndAnUnknownProductBuysNothing) {
  mirror->PopupStoreList = {Offer(9, 31, 3600, true)};
  EXPECT_EQ(Show(Network::ClientPopupStoreData{}), nullptr);
  EXPECT_EQ(toasts, std::vector<std::string>{kTimeOut});

  mirror->PopupStoreList = {Offer(3, 33, 3600)};
  PopupStoreUI* window = Show(Network::ClientPopupStoreData{});
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->shopPrice.Get()->gameObject()->activeSelf()) << "no product: no price";
  // The click on an offer without a product must stop at one logged error and leave the window
  // open.
  window->OnClickBuy();
  EXPECT_EQ(ErrorsWith("상품 정보가 없습니다."), 1u);
  EXPECT_NE(Newest<PopupStoreUI>(), nullptr);
}

}  // namespace
}  // namespace VantrelPuzzle::Shop
