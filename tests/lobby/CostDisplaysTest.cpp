// The charge pop-up and the cost displays: diamonds of both kinds are one
// currency, a shortfall is coloured and locks what it is linked to.
#include <nlohmann/json.hpp>

#include "LobbyFixture.h"
#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "data/ShopTable.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/CostIndicator.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/common/UIItemCharge.h"
#include "gameui/presentation/UICashItem.h"
#include "network/state/ServerDataContainer.h"
#include "shop/ShopCostInfo.h"

using json = nlohmann::json;
using PellowBase::ItemType;
using VantrelPuzzle::UIItemCharge;

namespace {

// Shared set-up for the price displays. Tests fill the wallet through Own, and the windows report
// back into answers and toasts through callbacks that capture this fixture, so expectations read
// those two lists instead of the windows' internals.
class CostDisplaysTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The {0} in the description is the slot for the item's name. With the potion row below, the
    // pop-up must read "Buy Revive potion?".
    Sheet({{"SystemInfo/Notification", "Notice"},
           {"Asset/Charge_Item", "Buy"},
           {"Asset/Charge_Item_Desc", "Buy {0}?"},
           {"Asset/Not_Enough_Asset", "Not enough"},
           {"Item/Potion", "Revive potion"}});
    // The ids 1001, 2001 and 3001 are the wallet keys passed to Own. An Icon value turns into an
    // address such as Item[gold], which has to match a catalog entry registered further down
    // before a test can wait for its sprite.
    json items = json::array({{{"Id", 1001}, {"Type", 1}, {"Icon", "gold"}},
                              {{"Id", 2001}, {"Type", 2}, {"Icon", "cash"}},
                              {{"Id", 3001}, {"Type", 3}, {"Icon", "free"}},
                              {{"Id", 9001}, {"Type", 9}, {"Name", "Item/Potion"}}});
    json search = json::object();
    // Gives each required key a filler value of 1. The one key under test is written afterwards,
    // since the loop would otherwise put 1 over it if it is among the required ones.
    for (auto k : VantrelPuzzle::Data::SearchConfigTable::RequiredKeys()) search[VantrelPuzzle::Data::EnumName(k)] = 1;
    search["RechargeDiamondSearchTicketConsume"] = 1200;
    json monsters = json::array({{{"Id", 501}, {"Name", "Monster/501"}, {"ElementType", 2}, {"Icon", "wolf"}},
                                 {{"Id", 502}, {"Name", "Monster/502"}, {"ElementType", 1}, {"Icon", "bear"}}});
    DataTest::MakeRoot({{"ItemTable", DataTest::Rows("datas", items)},
                        {"SearchConfigTable", json{{"keyValues", search}}.dump()},
                        {"MonsterTable", DataTest::Rows("datas", monsters)}});
    // The entry's name repeats its address, so a test can tell which icon arrived by comparing
    // sprite->name. Item[free] has no entry here, so a test that waits for a sprite must use
    // another item.
    for (const char* icon : {"Item[gold]", "Item[cash]", "CharacterIcon/wolf.png", "CharacterIcon/bear.png"}) {
      Engine::CatalogEntry e;
      e.address = icon;
      e.type = Engine::AssetType::Sprite;
      e.name = icon;
      e.width = e.height = 64;
      Engine::AssetCatalog::Register(e);
    }
    mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
    // Toasts land in a list instead of being shown. The lambda holds this fixture, which is why
    // TearDown has to unhook it.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
  }
  void TearDown() override {
    // Unhooked before the base tears down: the hook outlives the test, and a later toast would
    // write into a vector that no longer exists.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    LobbyTest::TearDown();
  }
  // Sets the wallet by item id. The map is taken by value because SetAssets wants a pointer to
  // one, and the copy lives until both calls are done. It may be called again while a display is
  // on screen; the shop price test relies on that to trigger a refresh.
  void Own(std::map<int32_t, int64_t> amounts) {
    mirror->SetAssets(&amounts);
    mirror->UpdateItemForTypeAll();
  }
  // Opens the pop-up for a revive potion priced in the given currency. One frame passes before the
  // search for the newest window. The callback appends true for a confirm and false for a cancel.
  UIItemCharge* OpenCharge(ItemType asset, int64_t price) {
    UIItemCharge::Show(ItemType::RevivePotion, asset, price, [this](bool yes) { answers.push_back(yes); });
    Frame();
    return Newest<UIItemCharge>();
  }
  // Closed windows are destroyed: they are held by handle.
  static bool Showing(const Engine::Ref<UIItemCharge>& w) { return w && w->gameObject()->activeSelf(); }

  VantrelPuzzle::Network::ServerDataContainer* mirror = nullptr;
  // One entry per callback run, in order. It is not cleared between windows, so within a test the
  // expected list keeps growing.
  std::vector<bool> answers;
  std::vector<std::string> toasts;
};

// Checks the lock at the exact limit. The wallet holds 500 gold and 20 + 30 = 50 diamonds, so 500
// gold or 50 diamonds can be paid while 501 or 51 cannot, whichever kind of diamond the price
// names.
TEST_F(CostDisplaysTest, ChargePopupLocksConfirmExactlyWhenThePriceCannotBePaid) {
  Own({{1001, 500}, {2001, 20}, {3001, 30}});
  struct Case {
    ItemType asset;
    int64_t price;
    bool locked;
  } cases[] = {
      {ItemType::Gold, 500, false},                                            // a price equal to what is owned
      {ItemType::Gold, 501, true},        {ItemType::FreeDiamond, 45, false},  // 30 free + 20 cash
      {ItemType::CashDiamond, 50, false}, {ItemType::FreeDiamond, 51, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.asset)) + " " + std::to_string(c.price));
    UIItemCharge* w = OpenCharge(c.asset, c.price);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->confirmButton->Disabled(), c.locked);
    EXPECT_EQ(w->title->text(), "Notice");
    EXPECT_EQ(w->confirmButtonText->text(), "Buy");
    EXPECT_EQ(w->description->text(), "Buy Revive potion?");
    // Closes this window before the next case opens its own, so that Newest cannot pick up an old
    // one, and adds one false to answers.
    w->ClickCancel();
    Frame();
  }
  // Five cases, each cancelled once. A callback that ran twice, or not at all, would change the
  // length.
  EXPECT_EQ(answers, std::vector<bool>(5, false));
}

TEST_F(CostDisplaysTest, ChargePopupButtonsAnswerOnceAndTheLockedOneOnlyToasts) {
  Own({{3001, 10}});
  // Held through a Ref because pressing a button closes and destroys the window; a raw pointer
  // would dangle by the time Showing is asked.
  Engine::Ref<UIItemCharge> w(OpenCharge(ItemType::FreeDiamond, 40));
  ASSERT_TRUE(w && w->confirmButton->Disabled());
  // Only 10 diamonds against a price of 40. Pressing the locked button still has an effect: it
  // toasts and closes the window, but gives no answer.
  w->confirmButton->Press();
  Frame();
  EXPECT_TRUE(answers.empty()) << "a locked tap runs no callback";
  EXPECT_EQ(toasts, std::vector<std::string>{"Not enough"});
  EXPECT_FALSE(Showing(w));

  // With 100 diamonds the same price can be paid, so the same button now confirms.
  Own({{3001, 100}});
  w = Engine::Ref<UIItemCharge>(OpenCharge(ItemType::FreeDiamond, 40));
  ASSERT_TRUE(w && !w->confirmButton->Disabled());
  w->confirmButton->Press();
  Frame();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(Showing(w));

  // The back key closes without an answer.
  w = Engine::Ref<UIItemCharge>(OpenCharge(ItemType::FreeDiamond, 40));
  ASSERT_TRUE(Showing(w));
  BackKey();
  EXPECT_FALSE(Showing(w));
  // Still the single true from the window before, so the back key added neither a true nor a
  // false.
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// The overload that takes ready-made texts. Title and button must show "Refresh" and "Pay" rather
// than "Notice" and "Buy" from the sheet. The wallet is left unset, so even 10 gold locks the
// button.
TEST_F(CostDisplaysTest, ChargePopupFreeTextFormKeepsTheCallersTexts) {
  UIItemCharge::Show(
      ItemType::Gold, 10, "Refresh the missions?", [this](bool yes) { answers.push_back(yes); }, "Refresh", "Pay",
      Engine::TextAnchor::UpperLeft);
  Frame();
  UIItemCharge* w = Newest<UIItemCharge>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->description->text(), "Refresh the missions?");
  EXPECT_EQ(w->title->text(), "Refresh");
  EXPECT_EQ(w->confirmButtonText->text(), "Pay");
  EXPECT_EQ(w->description->alignment, Engine::TextAnchor::UpperLeft);
  EXPECT_TRUE(w->confirmButton->Disabled()) << "nothing owned";
}

TEST_F(CostDisplaysTest, CostIndicatorCountsDiamondsTogetherAndLocksItsButton) {
  // 60 + 50 = 110 diamonds cover a price of 100, though neither kind does so alone. The 10 gold
  // are there to fall short of 12000.
  Own({{2001, 60}, {3001, 50}, {1001, 10}});
  auto* go = Engine::GameObject::CreateUI("Cost");
  auto* cost = go->AddComponent<VantrelPuzzle::CostIndicator>();
  cost->textCost = Engine::GameObject::CreateUI("Text")->AddComponent<Engine::Text>();
  cost->itemIcon = Engine::GameObject::CreateUI("Icon")->AddComponent<Engine::Image>();
  // The linked button is optional wiring of the indicator: SetCost locks or unlocks it together
  // with the text colour.
  cost->linkedButton = Engine::GameObject::CreateUI("Buy")->AddComponent<Drovane::DisableStateButton>();
  cost->SetCost(ItemType::FreeDiamond, 100);
  EXPECT_EQ(cost->textCost->text(), "100");
  EXPECT_EQ(cost->textCost->color, cost->enoughColor);
  EXPECT_FALSE(cost->linkedButton->Disabled());
  cost->SetCost(ItemType::Gold, 12000);
  EXPECT_EQ(cost->textCost->text(), "12000") << "plain digits";
  EXPECT_EQ(cost->textCost->color, cost->notEnoughColor);
  EXPECT_TRUE(cost->linkedButton->Disabled());
  EXPECT_EQ(cost->CurrentItemType, ItemType::Gold);

  // Two prices before the icons arrive: only the newer icon is shown.
  cost->SetCost(ItemType::CashDiamond, 1);
  // Set before any frame has run, so the first icon may still be loading. A late result for the
  // older price must not replace the newer one.
  cost->SetCost(ItemType::Gold, 1);
  EXPECT_FALSE(cost->itemIcon->gameObject()->activeSelf()) << "hidden until the load ends";
  // Icons load over several frames; four are enough here for the load to end and the image to be
  // switched on.
  Frame(4);
  ASSERT_TRUE(cost->itemIcon->gameObject()->activeSelf());
  ASSERT_TRUE(cost->itemIcon->sprite);
  EXPECT_EQ(cost->itemIcon->sprite->name, "Item[gold]");
}

TEST_F(CostDisplaysTest, ShopGameItemPriceFollowsTheWalletUntilTheNextProduct) {
  Own({{1001, 5000}});
  auto* price = Engine::GameObject::CreateUI("Price")->AddComponent<VantrelPuzzle::ShopCostGameItem>();
  price->priceText = Engine::GameObject::CreateUI("Text")->AddComponent<Engine::Text>();
  // Returns a product by value, so the one passed to SetCost dies at the end of that statement.
  // The refreshes below work only if the display copied what it needs.
  auto product = [](PellowBase::ShopCostType type, int64_t value) {
    VantrelPuzzle::Network::ShopMerchandiseData terms;
    terms.CostType = type;
    terms.CostValue = value;
    return VantrelPuzzle::Data::CertifiedShopProductData(terms);
  };
  price->SetCost(product(PellowBase::ShopCostType::CostGold, 12000));
  EXPECT_TRUE(price->HoldsProduct()) << "it keeps its own copy of a temporary product";
  // 5,000 gold do not reach 12,000. A shortfall is written shortened and inside a colour tag; the
  // same price turns into the full "12,000" once it can be paid.
  EXPECT_EQ(price->priceText->text(), "<color=#EB5932>12K</color>");
  Own({{1001, 12000}});
  EXPECT_EQ(price->priceText->text(), "12,000") << "refreshed without a new SetCost";

  // Diamonds: either kind changing refreshes it.
  price->SetCost(product(PellowBase::ShopCostType::CostDia, 80));
  EXPECT_EQ(price->priceText->text(), "<color=#EB5932>80</color>");
  Own({{1001, 0}, {2001, 50}, {3001, 30}});
  EXPECT_EQ(price->priceText->text(), "80");

  // A gacha ticket price reads 0 and watches nothing: a wallet change leaves it.
  price->SetCost(product(PellowBase::ShopCostType::CostGachaTicket, 5));
  EXPECT_EQ(price->priceText->text(), "0");
  EXPECT_EQ(price->WatchedType(), ItemType::None);
  EXPECT_FALSE(price->HoldsProduct()) << "the product is forgotten";
  // A marker no price would produce. All three currencies change next, so a display still watching
  // one of them would overwrite it.
  price->priceText->SetText("untouched");
  Own({{1001, 1}, {2001, 1}, {3001, 1}});
  EXPECT_EQ(price->priceText->text(), "untouched");

  // A store product the store does not know.
  auto* cash = Engine::GameObject::CreateUI("Cash")->AddComponent<VantrelPuzzle::ShopCostCash>();
  cash->priceText = Engine::GameObject::CreateUI("Text")->AddComponent<Engine::Text>();
  cash->SetCost(product(PellowBase::ShopCostType::CostCash, 0));
  EXPECT_EQ(cash->priceText->text(), "No Data");
}

TEST_F(CostDisplaysTest, SearchTicketPriceIsReadOnceAndColouredWhenShown) {
  Own({{3001, 1000}, {2001, 100}});
  auto* go = Engine::GameObject::CreateUI("Recharge");
  // Kept inactive until the text field is wired, because the component fills that field when it is
  // first shown.
  go->SetActive(false);
  auto* price = go->AddComponent<VantrelPuzzle::ChargeSearchTicketDiamondPrice>();
  price->price = Engine::GameObject::CreateUI("Text")->AddComponent<Engine::Text>();
  go->SetActive(true);
  // The price is the 1200 that SetUp put in the search config. The wallet's 1000 + 100 = 1,100
  // diamonds fall short of it.
  EXPECT_EQ(price->price->text(), "1,200");
  EXPECT_EQ(price->price->color, price->notEnoughColor);
  go->SetActive(false);
  // Now 1100 + 100 = 1,200, equal to the price. The change happens while the object is hidden, so
  // the new colour must come from showing it again.
  Own({{3001, 1100}, {2001, 100}});
  go->SetActive(true);
  EXPECT_EQ(price->price->color, price->enoughColor);
}

TEST_F(CostDisplaysTest, MonsterAndRewardViewsShowOnlyTheNewestIcon) {
  auto* monster = Engine::GameObject::CreateUI("Monster")->AddComponent<VantrelPuzzle::MonsterComponent>();
  monster->icon = Engine::GameObject::CreateUI("Icon")->AddComponent<Engine::Image>();
  // Two monsters before either icon arrives: the later one stays.
  monster->SetMonsterID(501).Forget();
  monster->SetMonsterID(502).Forget();
  Frame(4);
  ASSERT_TRUE(monster->icon->sprite);
  EXPECT_EQ(monster->icon->sprite->name, "CharacterIcon/bear.png");
  EXPECT_EQ(monster->MonsterId(), 502);
  EXPECT_EQ(monster->Element(), PellowBase::CharacterElementType::Fire);
  // Id 999 has no row in MonsterTable. The view keeps monster 502 instead of ending up half
  // changed.
  monster->SetMonsterID(999).Forget();  // unknown: logged, nothing changes
  EXPECT_EQ(monster->MonsterId(), 502);
  EXPECT_TRUE(Logged("999"));

  auto* reward = Engine::GameObject::CreateUI("Reward")->AddComponent<VantrelPuzzle::RewardButton>();
  reward->itemIcon = Engine::GameObject::CreateUI("Icon")->AddComponent<Engine::Image>();
  reward->textCount = Engine::GameObject::CreateUI("Count")->AddComponent<Engine::Text>();
  reward->SetReward(ItemType::CashDiamond, 5);
  // The second call names the item by table id, not by type, and replaces the first before its
  // icon arrives. The count is written straight away, while the image stays hidden until the load
  // ends.
  reward->SetReward(1001, 1234567);
  EXPECT_EQ(reward->textCount->text(), "1,234,567");
  EXPECT_FALSE(reward->itemIcon->gameObject()->activeSelf());
  Frame(4);
  ASSERT_TRUE(reward->itemIcon->gameObject()->activeSelf());
  EXPECT_EQ(reward->itemIcon->sprite->name, "Item[gold]");
}

// Either diamond kind shows the sum of both, 30 + 20 = 50. Unlike the reward count, the amount has
// no thousands separators: 1234567.
TEST_F(CostDisplaysTest, CurrencyCounterSumsDiamondsInPlainDigitsWhenSetOrEnabled) {
  Own({{2001, 30}, {3001, 20}, {1001, 1234567}});
  auto* go = Engine::GameObject::CreateUI("Counter");
  go->SetActive(false);
  auto* counter = go->AddComponent<VantrelPuzzle::UICashItem>();
  counter->assetCostAmount = Engine::GameObject::CreateUI("Amount")->AddComponent<Engine::Text>();
  counter->itemTypeImage = Engine::GameObject::CreateUI("Icon")->AddComponent<Engine::Image>();
  go->SetActive(true);
  EXPECT_EQ(counter->assetCostAmount->text(), "") << "no layout type: nothing until set";
  for (ItemType kind : {ItemType::FreeDiamond, ItemType::CashDiamond}) {
    counter->SetItem(kind);
    EXPECT_EQ(counter->assetCostAmount->text(), "50");
  }
  counter->SetItem(1001);
  EXPECT_EQ(counter->assetCostAmount->text(), "1234567");
  Frame(4);
  EXPECT_EQ(counter->itemTypeImage->sprite->name, "Item[gold]");

  // A layout type is read again each time the counter shows.
  counter->myItemType = ItemType::Gold;
  go->SetActive(false);
  Own({{1001, 7}});
  go->SetActive(true);
  EXPECT_EQ(counter->assetCostAmount->text(), "7");
}

}  // namespace
