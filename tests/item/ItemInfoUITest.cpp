// The item information popup: captions and layouts, the count selector with
// its saturating conversions, the sell button and the sale's answer; the use window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/DataTable.h"
#include "engine/assets/AssetCatalog.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ItemInfoUI.h"
#include "gameui/item/RewardUI.h"
#include "hero/HeroItemPops.h"
#include "hero/HeroItemPopups.h"
#include "hero/InventoryUI.h"
#include "hero/ItemUseUI.h"
#include "root/CommonWindows.h"

using namespace VantrelPuzzle::GameItem;
using nlohmann::json;

namespace {

// Opens the item popup in the ways the game does, drives its handlers directly and reads back its
// labels, layout and side effects. The fixture builds a small set of tables in which each constant
// below stands for one kind of item. Windows appear some frames after they are asked for, so the
// helpers step two frames before they look. Use callbacks and toast texts are collected in the
// fixture's lists. The inventory window is opened only by tests that need it, since the sell
// button depends on it.
constexpr int kGold = 1001;
constexpr int kTicket = 28001;     // stage ticket charge item
constexpr int kBook = 7001;        // sells for 10 gold
constexpr int kOddPrice = 7002;    // sells for an id without a row
constexpr int kNoPrice = 7003;     // no sale price
constexpr int kRandomBox = 14001;  // group 1 holds a random row
constexpr int kFixedBox = 14002;   // group 2 gives everything
constexpr int kHiddenBox = 14003;  // hides its contents

class ItemInfoUITest : public DataTest {
 protected:
  // Texts and tables come first, then the window registrations, then the canvas the windows are
  // shown on.
  void SetUp() override {
    DataTest::SetUp();
    // Both language columns hold the same text, so the expected strings do not depend on the
    // language in use. The sale sentence places its arguments out of order: item, then amount {2},
    // then price item {1}.
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\n"
        "SystemInfo/Item_Have_Text,Held,Held\n"
        "SystemInfo/Item_Get_Text,Get,Get\n"
        "SystemInfo/Item_Requirement_Text,Needed,Needed\n"
        "SystemInfo/Sell_Do_Not,Cannot sell,Cannot sell\n"
        "SystemInfo/Sell_Pop_Title,Sell,Sell\n"
        "SystemInfo/Sell_Pop_Dec_Item,\"Sell {0} for {2} {1}?\",\"Sell {0} for {2} {1}?\"\n"
        "Quest/Get_Item_Complit,Sold,Sold\n"
        "Item/Name_1001,Gold,Gold\n"
        "Item/Name_7001,Book,Book\n"
        "Item/Name_7002,Odd,Odd\n"
        "Item/Desc_7001,A book,A book\n",
        "ItemInfoUITest.csv");
    VantrelPuzzle::UIToastMessage::ResetForTests();
    // The hook captures this fixture, so it must not outlive it; TearDown clears it.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { toasts.push_back(text); };
    auto item = [](int id, int type, json extra = json::object()) {
      json row = {{"Id", id},
                  {"Type", type},
                  {"Name", "Item/Name_" + std::to_string(id)},
                  {"Desc", "Item/Desc_" + std::to_string(id)}};
      // Extra columns are merged over the basic row, so a price or a box's group is added just
      // where an item needs one.
      row.update(extra);
      return row;
    };
    json items = json::array(
        {item(kGold, 1), item(kTicket, 28), item(kBook, 7, {{"SellItemID", kGold}, {"SellAmount", 10}}),
         item(kOddPrice, 7, {{"SellItemID", 99999}, {"SellAmount", 4}}),
         item(kNoPrice, 7, {{"SellItemID", kGold}, {"SellAmount", 0}}), item(kRandomBox, 14, {{"Value", 1}}),
         item(kFixedBox, 14, {{"Value", 2}}), item(kHiddenBox, 14, {{"Value", 2}, {"ShowType", 1}})});
    // A box's Value is its RewardGroupID. Group 1 mixes GetRewardType 0 and 1, which makes its
    // contents random, while group 2 has type 0 alone and gives everything. Both lead to package
    // 20, which pays 3 gold.
    MakeRoot({
        {"ItemTable", Rows("datas", items)},
        {"RewardInfoTable",
         Rows("data", json::array({{{"Id", 1}, {"RewardGroupID", 1}, {"GetRewardType", 0}, {"RewardPackageID", 20}},
                                   {{"Id", 2}, {"RewardGroupID", 1}, {"GetRewardType", 1}, {"RewardPackageID", 20}},
                                   {{"Id", 3}, {"RewardGroupID", 2}, {"GetRewardType", 0}, {"RewardPackageID", 20}}}))},
        {"EquipmentTable", Rows("datas", json::array({{{"Id", 10}, {"Rarity", 2}, {"SlotType", 1}}}))},
        {"MountTable", Rows("datas", json::array({{{"Id", 20}, {"Rarity", 3}, {"ElementType", 16}}}))},
        {"MountBabyTable", Rows("datas", json::array({{{"Id", 30}, {"Rarity", 1}}}))},
        {"EquipCostumeTable", Rows("datas", json::array({{{"Id", 40}}}))},
        {"RewardPackageInfoTable", Rows("datas", json::array({{{"Id", 1},
                                                               {"RewardPackageID", 20},
                                                               {"RewardItemID", kGold},
                                                               {"RewardItemCount", 3},
                                                               {"RelativeGetRate", 1}}}))},
    });
    Drovane::WindowTemplates::RegisterKind();
    Drovane::UICanvasTemplate::RegisterKind();
    Drovane::WindowTemplates::Register<VantrelPuzzle::Hero::InventoryUI>();
    VantrelPuzzle::CommonWindows::Register();
    RegisterPopup<VantrelPuzzle::Hero::EquipItemInfoPop>("EquipItemInfoPop");
    RegisterPopup<VantrelPuzzle::Hero::MountInfoPop>("MountInfoPop");
    RegisterPopup<VantrelPuzzle::Hero::MountBabyInfoPop>("MountBabyInfoPop");
    VantrelPuzzle::Hero::HeroItemPopups::Install();
    RewardUI::Register();
    Drovane::UICanvasTemplate::Build({});
    Drovane::SoundManager::CreateInstance();
  }
  void TearDown() override {
    // Cleared before the fixture goes away, because a later toast would otherwise call into a
    // destroyed object.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    VantrelPuzzle::UIToastMessage::ResetForTests();
    DataTest::TearDown();
  }

  // A popup needs two registrations: its class with the window templates, and a catalog entry
  // under the address whose class parameter names the template to build. The same name serves as
  // address and class.
  template <typename T>
  static void RegisterPopup(const std::string& name) {
    Drovane::WindowTemplates::Register<T>();
    Engine::CatalogEntry e;
    e.address = name;
    e.type = Engine::AssetType::Template;
    e.kind = Drovane::WindowTemplates::Kind;
    e.params = json{{"class", name}};
    Engine::AssetCatalog::Register(e);
  }
  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
  // Looking up the same id again gives the same row pointer, which the tests rely on when they
  // compare a window's item with Row(id).
  static const VantrelPuzzle::Data::IItem* Row(int id) {
    return VantrelPuzzle::Data::DataTable::Instance()->itemTable->TryGetItem(id);
  }
  // Gives null when no popup came up, so callers assert on the result before using it.
  ItemInfoUI* Open() {
    Frame(2);
    return UI()->GetUI<ItemInfoUI>();
  }
  // The callback records the chosen count in used, so a test can see both that the action ran and
  // with what number.
  ItemInfoUI* FromInventory(int id, int64_t amount) {
    ItemInfoUI::ShowItemInventory(
        Row(id), [this](int32_t n) { used.push_back(n); }, amount);
    return Open();
  }
  void OpenInventory() {
    UI()->Show<VantrelPuzzle::Hero::InventoryUI>();
    Frame(2);
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_NE(UI()->GetUI<VantrelPuzzle::Hero::InventoryUI>(), nullptr);
  }
  // An unassigned reference counts as not shown.
  static bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go && go->activeSelf(); }
  static float Height(const ItemInfoUI* w) { return w->contentRect->sizeDelta().y; }

  // Holds one entry for each run of the use action, in order.
  std::vector<int32_t> used;
  std::vector<std::string> toasts;
};

TEST_F(ItemInfoUITest, LookOnlyFillingShowsTheRowWithTheCaptionOfItsViewType) {
  struct Case {
    ItemViewType type;
    const char* caption;
  };
  const Case cases[] = {
      {ItemViewType::MyItem, "Held"}, {ItemViewType::Reward, "Get"}, {ItemViewType::Requirement, "Needed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // This way of opening passes no use action, so the use button, the count selector and the box
    // area must all stay hidden.
    ItemInfoUI::Show(Row(kBook), 1234567, c.type);
    ItemInfoUI* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->itemName->text(), "Book");
    EXPECT_EQ(w->itemDesc->text(), "A book");
    EXPECT_EQ(w->itemCount->text(), "1,234,567");
    EXPECT_EQ(w->itemViewStateText->text(), c.caption);
    EXPECT_EQ(w->itemIcon->ItemData(), Row(kBook));
    EXPECT_EQ(w->itemIcon->Amount(), 1234567);
    EXPECT_FALSE(Shown(w->goUsedBtn));
    EXPECT_FALSE(Shown(w->useCountInfoRoot));
    EXPECT_FALSE(Shown(w->boxRoot));
    EXPECT_FLOAT_EQ(Height(w), w->contentSizeH[0]);
    // The popup is closed and given frames to go, so the next case reads a newly opened one.
    w->Close();
    Frame(2);
  }
}

TEST_F(ItemInfoUITest, CharacterKindsOpenTheirOwnPopupsAndCostumesThisOne) {
  using namespace VantrelPuzzle::Hero;
  struct Case {
    int id;
    std::function<int32_t()> shown;  // the popup's table id, 0 when it did not open
  };
  // The millions digit picks the kind and the rest is the row's own id: 2000020 is row 20 of the
  // mount table.
  const Case cases[] = {
      {1000010,
       [] {
         auto* p = UI()->GetUI<EquipItemInfoPop>();
         // The equipment popup also has to be in its reward view, or the case reads as not opened.
         return p && p->RewardView ? p->ShownTableId : 0;
       }},
      {2000020,
       [] {
         auto* p = UI()->GetUI<MountInfoPop>();
         return p ? p->ShownTableId : 0;
       }},
      {4000030,
       [] {
         auto* p = UI()->GetUI<MountBabyInfoPop>();
         return p ? p->ShownTableId : 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A missing row would open nothing, and the check for no item popup would then pass for the
    // wrong reason.
    ASSERT_NE(Row(c.id), nullptr);
    ItemInfoUI::Show(Row(c.id), 1, ItemViewType::Reward);
    Frame(2);
    // The popup gets the id within its own table: 4000030 % 1000000 is 30.
    EXPECT_EQ(c.shown(), c.id % 1000000);
    EXPECT_EQ(UI()->GetUI<ItemInfoUI>(), nullptr);
  }
  // Costume ids begin at 3000000 and have no popup of their own here, so the general one opens
  // with the costume's row.
  ItemInfoUI::Show(Row(3000040), 1, ItemViewType::Reward);
  ItemInfoUI* costume = Open();
  ASSERT_NE(costume, nullptr);
  EXPECT_EQ(costume->ItemData(), Row(3000040));
}

TEST_F(ItemInfoUITest, AnItemWithoutARowOpensNothing) {
  // A null row has to be turned away by each of the three entry points, without a window and
  // without a logged error.
  ItemInfoUI::Show(nullptr, 3, ItemViewType::Reward);
  ItemInfoUI::ShowItemInventory(
      nullptr, [this](int32_t n) { used.push_back(n); }, 3);
  ItemUseUI::Show(nullptr);
  Frame(2);
  EXPECT_EQ(UI()->GetUI<ItemInfoUI>(), nullptr);
  EXPECT_EQ(UI()->GetUI<ItemUseUI>(), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ItemInfoUITest, StageTicketSelectorClampsBetweenOneAndTheHeldAmount) {
  ItemInfoUI* w = FromInventory(kTicket, 5);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(w->goUsedBtn));
  EXPECT_TRUE(Shown(w->useCountInfoRoot));
  // The selector takes room, so its extra height is added to that of the basic layout.
  EXPECT_FLOAT_EQ(Height(w), w->contentSizeH[0] + w->addUseCountInfoHeight);
  EXPECT_EQ(w->useCountTxt->text(), "1/5");

  struct Step {
    const char* name;
    std::function<void(ItemInfoUI*)> act;
    const char* text;
  };
  // The steps run on one window, each starting where the last one stopped. Minus at 1 stays at 1,
  // and plus 10 would give 11 but stops at the 5 held.
  const Step steps[] = {
      {"minus at 1", [](ItemInfoUI* x) { x->OnClickMinusUseItemCount(1); }, "1/5"},
      {"plus 10", [](ItemInfoUI* x) { x->OnClickPlusUseItemCount(10); }, "5/5"},
      {"min", [](ItemInfoUI* x) { x->OnClickSelectMinMaxUseItemCount(false); }, "1/5"},
      {"max", [](ItemInfoUI* x) { x->OnClickSelectMinMaxUseItemCount(true); }, "5/5"},
      {"slider to 3", [](ItemInfoUI* x) { x->useCountInfoSlider->SetValue(3.0f); }, "3/5"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act(w);
    EXPECT_EQ(w->useCountTxt->text(), s.text);
    // Label, slider and stored count must agree whichever of the controls made the change.
    EXPECT_FLOAT_EQ(w->useCountInfoSlider->value(), static_cast<float>(w->SelectedUseItemCount()));
  }
  w->OnClickUsedItem();
  Frame(2);
  // The action runs once with the 3 set by the slider step, and using the item closes the popup.
  EXPECT_EQ(used, std::vector<int32_t>{3});
  EXPECT_EQ(UI()->GetUI<ItemInfoUI>(), nullptr);
}

TEST_F(ItemInfoUITest, ARefilledWindowHasOneSliderListenerAndForgetsItsAction) {
  ItemInfoUI* w = FromInventory(kTicket, 5);
  ASSERT_NE(w, nullptr);
  // Filling an open window again must replace the slider listener rather than add one, and must
  // start the count over at 1 with the new maximum of 7.
  w->SetItemInventory(
      Row(kTicket), [this](int32_t n) { used.push_back(100 + n); }, 7);
  EXPECT_EQ(w->useCountInfoSlider->onValueChanged.ListenerCount(), 1);
  EXPECT_EQ(w->useCountTxt->text(), "1/7");
  // The look-only filling drops the stored action. A click on use then runs nothing and leaves the
  // window open, even though the window was filled with an action before.
  w->SetItem(Row(kTicket), 7, ItemViewType::MyItem);
  EXPECT_FALSE(w->HasUseAction());
  w->OnClickUsedItem();
  Frame(2);
  EXPECT_TRUE(used.empty());
  EXPECT_NE(UI()->GetUI<ItemInfoUI>(), nullptr);
}

TEST_F(ItemInfoUITest, HugeAmountsSaturateTheSelector) {
  // Three billion does not fit in an int32, whose maximum is 2147483647, so the selector stops
  // there instead of wrapping to a negative count.
  ItemInfoUI* w = FromInventory(kTicket, 3'000'000'000LL);
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->useCountInfoSlider->maxValue(), 0.0f);
  w->OnClickSelectMinMaxUseItemCount(true);
  EXPECT_EQ(w->SelectedUseItemCount(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(w->useCountTxt->text(), "2147483647/2147483647");
  // Adding the maximum to the maximum would overflow 32 bits if the sum were not guarded before
  // the clamp.
  w->OnClickPlusUseItemCount(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(w->SelectedUseItemCount(), std::numeric_limits<int32_t>::max());

  struct Case {
    float value;
    int32_t count;
  };
  // The conversion saturates at both ends of int32 and cuts off fractions, so 2.9 gives 2.
  // Not-a-number gives 1, the smallest count. The lower limit of 1 is not applied here: -3e9 comes
  // out as the int32 minimum.
  const Case cases[] = {{std::nanf(""), 1},
                        {3e9f, std::numeric_limits<int32_t>::max()},
                        {-3e9f, std::numeric_limits<int32_t>::min()},
                        {2.9f, 2}};
  for (const Case& c : cases) EXPECT_EQ(ItemInfoUI::SliderToCount(c.value), c.count) << c.value;
  // A float cannot hold 2147483647 exactly. Both sides round to the nearest float, which is why
  // the comparison is a float one.
  EXPECT_FLOAT_EQ(ItemInfoUI::MaxOfAmount(1LL << 40), 2147483647.0f);
  EXPECT_FLOAT_EQ(ItemInfoUI::MaxOfAmount(5), 5.0f);
}

TEST_F(ItemInfoUITest, BoxLayoutsFollowTheShowTypeAndRandomContentsHideTheSelector) {
  struct Case {
    const char* name;
    int id;
    bool boxShown;
    bool selector;
    int layout;
  };
  // The last number is the index into contentSizeH: 1 with the box area, 0 without. The hidden box
  // shares group 2 with the fixed one, so only its ShowType makes the difference.
  const Case cases[] = {
      {"random contents", kRandomBox, true, false, 1},
      {"fixed contents", kFixedBox, true, true, 1},
      {"hidden contents", kHiddenBox, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemInfoUI* w = FromInventory(c.id, 4);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(w->goUsedBtn));
    EXPECT_EQ(Shown(w->boxRoot), c.boxShown);
    EXPECT_EQ(Shown(w->useCountInfoRoot), c.selector);
    // The two heights are independent: the fixed box gets the box layout plus the selector's
    // extra, the random box gets the box layout alone.
    const float want = w->contentSizeH[c.layout] + (c.selector ? w->addUseCountInfoHeight : 0.0f);
    EXPECT_FLOAT_EQ(Height(w), want);
    if (c.boxShown) {
      EXPECT_EQ(w->BoxRewardGroupID(), Row(c.id)->ItemValue());
    }
    w->Close();
    Frame(2);
  }
}

TEST_F(ItemInfoUITest, SellButtonShowsOnlyForPricedItemsWhileTheInventoryIsOpen) {
  // The book has a price, so the closed inventory is the only thing keeping the button hidden
  // here.
  ItemInfoUI::ShowMyItem(Row(kBook), 2);
  ItemInfoUI* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(w->goSellBtn));
  w->Close();
  Frame(2);

  OpenInventory();
  struct Case {
    int id;
    bool sell;
  };
  // A SellAmount of 0 and a row without sale columns both count as having no price.
  for (const Case& c : {Case{kBook, true}, Case{kNoPrice, false}, Case{kFixedBox, false}}) {
    SCOPED_TRACE(c.id);
    ItemInfoUI::ShowMyItem(Row(c.id), 2);
    ItemInfoUI* x = Open();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(Shown(x->goSellBtn), c.sell);
    x->Close();
    Frame(2);
  }
  // Opened from the inventory's use path, the sell button stays hidden.
  ItemInfoUI* use = FromInventory(kBook, 2);
  ASSERT_NE(use, nullptr);
  EXPECT_FALSE(Shown(use->goSellBtn));
}

TEST_F(ItemInfoUITest, UnpricedSaleIsAToastAndNeverAsksTheServer) {
  ItemInfoUI::ShowMyItem(Row(kNoPrice), 2);
  ItemInfoUI* w = Open();
  ASSERT_NE(w, nullptr);
  // The handler is called directly, since an item without a price has no visible sell button. It
  // must check the price itself and stop before the confirm box.
  w->OnClickSellItem();
  Frame(2);
  EXPECT_EQ(toasts, std::vector<std::string>{"Cannot sell"});
  EXPECT_EQ(UI()->GetUI<VantrelPuzzle::UIMessageBox>(), nullptr);
}

TEST_F(ItemInfoUITest, SaleBoxNamesThePriceItemOrItsNumber) {
  struct Case {
    int id;
    const char* text;
  };
  // The odd item is priced in id 99999, which has no row in the item table, so the number takes
  // the place of the name. The sentence turns 10 and Gold into "10 Gold".
  for (const Case& c : {Case{kBook, "Sell Book for 10 Gold?"}, Case{kOddPrice, "Sell Odd for 4 99999?"}}) {
    SCOPED_TRACE(c.text);
    ItemInfoUI::ShowMyItem(Row(c.id), 1);
    ItemInfoUI* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnClickSellItem();
    Frame(2);
    auto* box = UI()->GetUI<VantrelPuzzle::UIMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->description->text(), c.text);
    EXPECT_EQ(box->title->text(), "Sell");
    // Without a game session the yes answer sends nothing and keeps the popup.
    box->OnClickYes();
    Frame(2);
    EXPECT_NE(UI()->GetUI<ItemInfoUI>(), nullptr);
    // The popup is still open after the answer, so it is closed by hand before the next case opens
    // its own.
    w->Close();
    Frame(2);
  }
}

TEST_F(ItemInfoUITest, SaleAnswerShowsTheRewardsRefreshesTheInventoryAndCloses) {
  // The inventory must be open beforehand, since the answer refreshes the one on screen.
  OpenInventory();
  ItemInfoUI::ShowMyItem(Row(kBook), 2);
  ItemInfoUI* w = Open();
  ASSERT_NE(w, nullptr);
  VantrelPuzzle::Network::SimpleRewardItem gold;
  gold.ItemTableId = kGold;
  gold.ItemAmount = 10;
  // The answer is handed in directly, so no session is needed to test what follows a sale.
  w->OnSellAnswer({gold});
  Frame(2);
  RewardUI* reward = UI()->GetUI<RewardUI>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->title->text(), "Sold");
  ASSERT_NE(UI()->GetUI<VantrelPuzzle::Hero::InventoryUI>(), nullptr);
  // The count is exactly 1, so opening the inventory does not add to it and the answer refreshes
  // it once.
  EXPECT_EQ(UI()->GetUI<VantrelPuzzle::Hero::InventoryUI>()->RefreshCount(), 1);
  EXPECT_EQ(UI()->GetUI<ItemInfoUI>(), nullptr);
}

TEST_F(ItemInfoUITest, UseWindowShowsTheRowWithoutACount) {
  ItemUseUI::Show(Row(kBook));
  Frame(2);
  ItemUseUI* w = UI()->GetUI<ItemUseUI>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->itemName->text(), "Book");
  EXPECT_EQ(w->itemDesc->text(), "A book");
  EXPECT_EQ(w->ShownItem(), Row(kBook));
  EXPECT_EQ(w->item->ItemData(), Row(kBook));
  // The inner item view exists and holds the row, but its count label has to stay empty.
  EXPECT_EQ(w->item->item->count->text(), "");
}

}  // namespace
