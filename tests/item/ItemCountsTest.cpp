// The four count widgets over the state mirror: formats, the diamond sum,
// registration while enabled, and the warehouse fill and full mark.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameui/common/CostIndicator.h"
#include "gameui/item/ItemCount.h"
#include "gameui/item/ItemCountByID.h"
#include "gameui/item/ItemCountEnoughCost.h"
#include "gameui/item/ItemCountForWarehouse.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::GameItem;
using nlohmann::json;
using PellowBase::ItemType;
using Mirror = VantrelPuzzle::Network::ServerDataContainer;

namespace {

// Feeds item amounts into the server data mirror and checks the text, colours and bars that the
// count widgets and the cost indicator make of them. A test fills the mirror, makes a widget
// through Make, then changes the mirror and reads the label again. Widgets read and register with
// the mirror when they are enabled, so the mirror normally has to exist before the widget does.
// Item ids are chosen so that id / 1000 is the item type.
constexpr int kGold = 1001, kCash = 2001, kFree = 3001, kBook = 7001, kFood = 5001;

class ItemCountsTest : public DataTest {
 protected:
  // The item table is set up for each test, but the mirror is left for the tests to create, since
  // one of them needs a widget that is enabled before it.
  void SetUp() override {
    DataTest::SetUp();
    json items = json::array({{{"Id", kGold}, {"Type", 1}},
                              {{"Id", kCash}, {"Type", 2}},
                              {{"Id", kFree}, {"Type", 3}},
                              {{"Id", kFood}, {"Type", 5}},
                              {{"Id", kBook}, {"Type", 7}}});
    MakeRoot({{"ItemTable", Rows("datas", items)}});
  }

  // Takes id and amount pairs and hands them over as one asset list. An empty map still gives a
  // mirror, just one without amounts.
  static Mirror* MakeMirror(const std::map<int32_t, int64_t>& assets) {
    Mirror* mirror = Mirror::Instance();
    std::vector<PellowBase::PlayerAssetInfo> list;
    for (auto [id, amount] : assets) list.push_back(Asset(id, amount));
    mirror->UpdateAssets(&list);
    return mirror;
  }
  static PellowBase::PlayerAssetInfo Asset(int32_t id, int64_t amount) {
    PellowBase::PlayerAssetInfo info;
    info.TableId = id;
    // Integer division drops the rest: 3001 / 1000 is 3, the free diamond's type in the item table
    // above.
    info.ItemType = static_cast<ItemType>(id / 1000);  // the fixture's ids carry their type
    info.Amount = amount;
    return info;
  }
  // Updates one asset and leaves the others in place: after the free diamonds go to 70, the 100
  // cash diamonds still count towards 170.
  static void SetAsset(int32_t id, int64_t amount) {
    std::vector<PellowBase::PlayerAssetInfo> list{Asset(id, amount)};
    Mirror::Instance()->UpdateAssets(&list);
  }
  // The widget on an object that is enabled once its fields are set.
  template <typename T, typename Setup>
  static T* Make(Setup setup) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(Engine::TypeName<T>::Short());
    // The object is off while the component is added and filled. Otherwise the widget would be
    // enabled with no label and with its default item type, and would register for the wrong item.
    go->SetActive(false);
    T* widget = go->AddComponent<T>();
    Engine::GameObject* label = Engine::GameObject::CreateUI("Count");
    label->transform()->SetParent(go->transform(), false);
    widget->itemCount = label->AddComponent<Engine::Text>();
    setup(widget);
    // Enabling is the step that makes the widget register and write its first text, so it has to
    // come last.
    go->SetActive(true);
    return widget;
  }
  // The cost and warehouse widgets also go through these two overloads, by conversion to their
  // base class.
  static std::string TextOf(const ItemCount* w) { return w->itemCount->text(); }
  static std::string TextOf(const ItemCountByID* w) { return w->itemCount->text(); }
};

TEST_F(ItemCountsTest, TypeCountIsNeverAbbreviatedAndDiamondsCountAsOne) {
  // 100 cash and 50 free diamonds make 150, which both diamond widgets show whichever of the two
  // kinds they are set to.
  MakeMirror({{kGold, 12345}, {kCash, 100}, {kFree, 50}});
  auto* gold = Make<ItemCount>([](ItemCount* w) { w->itemType = ItemType::Gold; });
  auto* cash = Make<ItemCount>([](ItemCount* w) { w->itemType = ItemType::CashDiamond; });
  auto* free = Make<ItemCount>([](ItemCount* w) { w->itemType = ItemType::FreeDiamond; });
  EXPECT_EQ(TextOf(gold), "12,345");
  EXPECT_EQ(TextOf(cash), "150");
  EXPECT_EQ(TextOf(free), "150");

  // A change of the free diamonds refreshes a widget set to cash diamonds.
  SetAsset(kFree, 70);
  EXPECT_EQ(TextOf(cash), "170");
  EXPECT_EQ(TextOf(free), "170");

  // Disabled widgets are not refreshed; enabling refreshes at once.
  gold->gameObject()->SetActive(false);
  SetAsset(kGold, 5);
  EXPECT_EQ(TextOf(gold), "12,345");
  gold->gameObject()->SetActive(true);
  EXPECT_EQ(TextOf(gold), "5");
}

TEST_F(ItemCountsTest, ChangeItemTypeMovesTheRegistration) {
  MakeMirror({{kGold, 10}, {kCash, 1}, {kFree, 2}});
  auto* w = Make<ItemCount>([](ItemCount* c) { c->itemType = ItemType::Gold; });
  // The widget is already enabled here, so the change itself must refresh the text, to 1 + 2 = 3,
  // and move the registration from gold to diamonds.
  w->ChangeItemType(ItemType::CashDiamond);
  EXPECT_EQ(TextOf(w), "3");
  // A gold change must no longer reach the widget. The diamond change after it does, giving 4 + 2
  // = 6.
  SetAsset(kGold, 99);
  EXPECT_EQ(TextOf(w), "3");
  SetAsset(kCash, 4);
  EXPECT_EQ(TextOf(w), "6");
}

TEST_F(ItemCountsTest, EnoughCostMarksShortfallAndAbbreviatesTheHeldPart) {
  struct Case {
    int64_t held;
    int32_t cost;
    const char* text;
  };
  // The held part is coloured only when it is below the cost, so 100 of 100 stays plain. The held
  // 12000 shortens to 12K.
  const Case cases[] = {
      {50, 100, "<color=#EB5932>50</color>/100"},
      {100, 100, "100/100"},
      {12000, 500, "12K/500"},
  };
  MakeMirror({{kGold, 0}});
  int calls = 0;
  auto* w = Make<ItemCountEnoughCost>([&](ItemCountEnoughCost* c) {
    c->itemType = ItemType::Gold;
    c->updateCallback = [&calls] { ++calls; };
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetAsset(kGold, c.held);
    w->SetCost(c.cost);
    EXPECT_EQ(TextOf(w), c.text);
  }
  // The number of calls made so far is not pinned down, so only growth beyond this mark is
  // checked.
  const int before = calls;
  SetAsset(kGold, 1);  // a mirror change goes through the same text
  // The cost is still the 500 of the last case, so holding 1 is a shortfall.
  EXPECT_EQ(TextOf(w), "<color=#EB5932>1</color>/500");
  EXPECT_GT(calls, before);
}

TEST_F(ItemCountsTest, CountByIdFollowsItsItem) {
  // The mirror exists but knows nothing of the book, which reads as 0 rather than as an empty
  // label.
  Mirror* mirror = MakeMirror({});
  auto* w = Make<ItemCountByID>([](ItemCountByID* c) { c->itemId = kBook; });
  EXPECT_EQ(TextOf(w), "0");
  PellowBase::Item item;
  item.TableId = kBook;
  item.Amount = 1234567;
  mirror->UpdateItem(item);
  EXPECT_EQ(TextOf(w), "1,234,567");
}

TEST_F(ItemCountsTest, WidgetsEnabledBeforeTheMirrorShowZeroAndStayUnregistered) {
  // The test means something only without a mirror, so this precondition is checked before a
  // widget is made.
  ASSERT_FALSE(Mirror::IsAssigned());
  auto* gold = Make<ItemCount>([](ItemCount* c) { c->itemType = ItemType::Gold; });
  auto* byId = Make<ItemCountByID>([](ItemCountByID* c) { c->itemId = kGold; });
  auto* store = Make<ItemCountForWarehouse>([](ItemCountForWarehouse* c) { c->itemId = kFood; });
  EXPECT_EQ(TextOf(gold), "0");
  EXPECT_EQ(TextOf(byId), "0");
  EXPECT_EQ(TextOf(store), "0");
  MakeMirror({{kGold, 42}});
  // Neither the mirror's arrival nor a change in it reaches widgets that were enabled too early.
  SetAsset(kGold, 43);
  EXPECT_EQ(TextOf(gold), "0");
  EXPECT_EQ(TextOf(byId), "0");
  // Turning the object off and on repeats the enabling step, which now finds the mirror and shows
  // the current 43.
  gold->gameObject()->SetActive(false);
  gold->gameObject()->SetActive(true);
  EXPECT_EQ(TextOf(gold), "43");
}

TEST_F(ItemCountsTest, WarehouseShowsFillBelowTheLimitAndTheFullMarkAtIt) {
  struct Case {
    const char* name;
    bool hasEntry;
    int64_t amount, max;
    const char* text;
    float fill;
    bool full;
  };
  // The fill is amount over maximum, 5 / 10 = 0.5. An entry is full once the amount reaches the
  // maximum, which also holds for 0 of 0, while a missing entry is not full.
  const Case cases[] = {
      {"no entry", false, 0, 0, "0", 0.0f, false},
      {"half", true, 5, 10, "5", 0.5f, false},
      {"full", true, 10000, 10000, "10,000", 0.0f, true},
      {"zero of zero", true, 0, 0, "0", 0.0f, true},
  };
  const Engine::Color maxColor{1.0f, 0.5f, 0.0f, 1.0f};
  Mirror* mirror = MakeMirror({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts a fresh, empty table in place, so the entry of the case before is gone. The table
    // itself must be present even for the case without an entry, because a missing table shows a
    // dash instead.
    mirror->BuildingWarehouseDatas.emplace();
    if (c.hasEntry) {
      PellowBase::BuildingWarehouseData d;
      d.ItemTableId = kFood;
      d.Amount = c.amount;
      d.MaxAmount = c.max;
      (*mirror->BuildingWarehouseDatas)[kFood] = d;
    }
    // The widget is made after the data is in place, because it reads the warehouse when it is
    // enabled.
    auto* w = Make<ItemCountForWarehouse>([&](ItemCountForWarehouse* s) {
      s->itemId = kFood;
      s->maxFontColor = maxColor;
      Engine::GameObject* bar = Engine::GameObject::CreateUI("Bar");
      bar->transform()->SetParent(s->transform(), false);
      s->slider = bar->AddComponent<Engine::Slider>();
      Engine::GameObject* mark = Engine::GameObject::CreateUI("Full");
      mark->transform()->SetParent(s->transform(), false);
      s->maxObject = mark;
    });
    EXPECT_EQ(TextOf(w), c.text);
    EXPECT_EQ(w->maxObject->activeSelf(), c.full);
    EXPECT_EQ(w->slider->gameObject()->activeSelf(), !c.full);
    // A full warehouse hides the bar behind the full mark, so the bar's value is not looked at
    // then.
    if (!c.full) {
      EXPECT_FLOAT_EQ(w->slider->value(), c.fill);
    }
    if (c.hasEntry) {
      const Engine::Color want = c.full ? maxColor : Engine::Color::white();
      EXPECT_EQ(w->itemCount->color, want);
    }
  }
}

TEST_F(ItemCountsTest, WarehouseWithoutItsTableShowsADash) {
  MakeMirror({});
  // MakeMirror fills the assets but not the warehouse table. The dash tells this state from having
  // no mirror at all, which shows 0. The bar and the full mark are unset here too.
  auto* w = Make<ItemCountForWarehouse>([](ItemCountForWarehouse* s) { s->itemId = kFood; });
  EXPECT_EQ(TextOf(w), "-");
}

TEST_F(ItemCountsTest, CostIndicatorColoursTheCostByWhatIsHeld) {
  MakeMirror({{kCash, 30}, {kFree, 20}});
  Engine::GameObject* go = Engine::GameObject::CreateUI("Cost");
  auto* cost = go->AddComponent<VantrelPuzzle::CostIndicator>();
  Engine::GameObject* label = Engine::GameObject::CreateUI("Text");
  label->transform()->SetParent(go->transform(), false);
  cost->textCost = label->AddComponent<Engine::Text>();
  // 30 cash and 20 free diamonds are exactly 50, and an exact match counts as enough.
  cost->SetCost(ItemType::FreeDiamond, 50);  // both diamond kinds pay
  EXPECT_EQ(cost->textCost->text(), "50");
  EXPECT_EQ(cost->textCost->color, cost->enoughColor);
  cost->SetCost(ItemType::FreeDiamond, 12000);
  // The cost is written without separators or shortening, unlike the counts above. With 50 held,
  // 12000 takes the colour for not enough.
  EXPECT_EQ(cost->textCost->text(), "12000");
  EXPECT_EQ(cost->textCost->color, cost->notEnoughColor);
  EXPECT_EQ(cost->CurrentItemType, ItemType::FreeDiamond);
  EXPECT_EQ(cost->Cost(), 12000);
}

}  // namespace
