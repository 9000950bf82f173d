/*
 * Checks a panel that sets what the player owns against a cost and reports whether it is enough.
 * Amounts go into the server data mirror through Own, a setter on the panel then reads them by
 * item kind or id, and the tests compare the texts, the icon and IsEnough. The texts are ready at
 * once, while the icon arrives some frames later, so the icon tests let frames pass first. The
 * last test puts two such panels into a price group.
 */
#include <nlohmann/json.hpp>

#include "LobbyFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "data/TableErrors.h"
#include "engine/assets/AssetCatalog.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/PriceGroupObject.h"
#include "gameui/common/UIAssetPanelData.h"
#include "gameui/item/ComplexItemComponent.h"
#include "network/state/ServerDataContainer.h"

using json = nlohmann::json;
using PellowBase::ItemType;
using VantrelPuzzle::AssetPanelUI;
using VantrelPuzzle::UIAssetPanelData;

namespace {

class AssetPanelTest : public LobbyTest {
 protected:
  // The rows use ids equal to their types, so an id such as 2 and a kind such as CashDiamond meet
  // in the same row. The panel is put together by hand, and its item slot is left unset for the
  // one test that needs it.
  void SetUp() override {
    LobbyTest::SetUp();
    json items = json::array({{{"Id", 1}, {"Type", 1}, {"Icon", "gold"}},
                              {{"Id", 2}, {"Type", 2}, {"Icon", "cash"}},
                              {{"Id", 3}, {"Type", 3}, {"Icon", "free"}}});
    DataTest::MakeRoot({{"ItemTable", DataTest::Rows("datas", items)}});
    // The third icon is left out on purpose: its load has to fail for
    // AFailedIconLoadLeavesTheIconHidden.
    for (const char* icon : {"Item[gold]", "Item[cash]"}) {
      Engine::CatalogEntry e;
      e.address = icon;
      e.type = Engine::AssetType::Sprite;
      e.name = icon;
      e.width = e.height = 64;
      Engine::AssetCatalog::Register(e);
    }
    mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
    auto* go = Engine::GameObject::CreateUI("AssetPanel");
    panel = go->AddComponent<AssetPanelUI>();
    panel->itemTypeImage = Engine::GameObject::CreateUI("Icon")->AddComponent<Engine::Image>();
    panel->itemAmountTxt = Engine::GameObject::CreateUI("Need")->AddComponent<Engine::Text>();
    panel->assetCostAmount = Engine::GameObject::CreateUI("Cost")->AddComponent<Engine::Text>();
  }
  // Puts the amounts in by item id first and then updates the by-kind figures, which the by-kind
  // setter depends on.
  void Own(std::map<int32_t, int64_t> amounts) {
    mirror->SetAssets(&amounts);
    mirror->UpdateItemForTypeAll();
  }
  // Gives the same answer for an inactive icon object and for one without a sprite, since the
  // player sees no icon either way.
  std::string Icon() const {
    Engine::Image* image = panel->itemTypeImage.Get();
    return image->gameObject()->activeSelf() && image->sprite ? image->sprite->name : std::string("<hidden>");
  }
  VantrelPuzzle::Network::ServerDataContainer* mirror = nullptr;
  AssetPanelUI* panel = nullptr;
};

TEST_F(AssetPanelTest, OwnedAgainstNeededWithTheShortfallColoured) {
  // The two diamond kinds are counted together: 40 + 70 = 110, whichever of them the cost names.
  // So 110 is enough and 111 is one short.
  Own({{1, 3500}, {2, 40}, {3, 70}});
  struct Case {
    ItemType type;
    int64_t cost;
    const char* text;
    bool enough;
  } cases[] = {
      {ItemType::Gold, 12000, "<color=#EB5932>3,500</color>/12,000", false},
      {ItemType::Gold, 3500, "3,500/3,500", true},
      {ItemType::CashDiamond, 110, "110/110", true},
      {ItemType::FreeDiamond, 111, "<color=#EB5932>110</color>/111", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    panel->SetAsset(c.type, c.cost);
    EXPECT_EQ(panel->assetCostAmount->text(), c.text);
    EXPECT_EQ(panel->IsEnough(), c.enough);
    // This text is the bare cost without separators, 12000 where the cost text shows 12,000.
    EXPECT_EQ(panel->itemAmountTxt->text(), std::to_string(c.cost));
  }
}

TEST_F(AssetPanelTest, CostDataByKindFallsBackToGold) {
  UIAssetPanelData cash(ItemType::CashDiamond, 5);
  EXPECT_EQ(cash.ItemId, 2);
  EXPECT_EQ(cash.itemType, ItemType::CashDiamond);
  // Iron is not given an asset of its own here, so it becomes gold, and both the id and the kind
  // change together.
  UIAssetPanelData iron(ItemType::Iron, 5);
  EXPECT_EQ(iron.ItemId, 1);
  EXPECT_EQ(iron.itemType, ItemType::Gold);
  EXPECT_THROW(UIAssetPanelData(ItemType::Mount, 5), VantrelPuzzle::Data::InvalidArgumentError)
      << "mounts are not rows of the item table";
  // From an id, the kind is read from the item's row: row 3 has type 3.
  UIAssetPanelData byId(3, 9);
  EXPECT_EQ(byId.itemType, ItemType::FreeDiamond);
  EXPECT_EQ(byId.itemCost, 9);
}

TEST_F(AssetPanelTest, CustomAmountLeavesAHiddenPanelHidden) {
  panel->Deactive();
  // The owned amount, 50, is passed in, so the answer comes from it and not from the mirror, which
  // this test does not fill. The panel still works out IsEnough while hidden.
  panel->SetAssetCustomAmount(ItemType::Gold, 50, 40);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->IsEnough());
  // Unlike the custom amount, this setter shows the panel again.
  panel->SetAssetData(UIAssetPanelData(ItemType::Gold, 40));
  EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(AssetPanelTest, AnOlderIconLoadThatFinishesLastIsIgnored) {
  // The load asked first gets the longer delay, so the two finish in the opposite order. At the
  // first look only the second has arrived, and the 12 further frames are enough for the older one
  // to come in late.
  Engine::Assets::InjectDelay("Item[gold]", 10);
  Engine::Assets::InjectDelay("Item[cash]", 1);
  panel->SetAsset(ItemType::Gold, 1);
  // The icon is hidden while its load is under way, so an old picture does not stand beside a new
  // cost.
  EXPECT_EQ(Icon(), "<hidden>");
  panel->SetAsset(ItemType::CashDiamond, 1);
  Frame(3);
  EXPECT_EQ(Icon(), "Item[cash]");
  Frame(12);
  EXPECT_EQ(Icon(), "Item[cash]") << "the gold icon that arrived later replaced the current one";
}

TEST_F(AssetPanelTest, AFailedIconLoadLeavesTheIconHidden) {
  panel->SetAsset(ItemType::FreeDiamond, 1);  // no sprite under Item[free]
  Frame(3);
  EXPECT_EQ(Icon(), "<hidden>");
  // The cost must not wait for the icon or depend on it.
  EXPECT_FALSE(panel->assetCostAmount->text().empty());
}

// The item slot shows the item paid and the cost; only the by-id setter fills it.
TEST_F(AssetPanelTest, TheItemSlotTakesTheItemAndCostOfTheByIdSetter) {
  Own({{1, 3500}, {2, 40}});
  auto* slot = Engine::GameObject::CreateUI("Slot")->AddComponent<VantrelPuzzle::GameItem::ComplexItemComponent>();
  panel->complexItemComponent = slot;
  panel->SetAsset(ItemType::Gold, 900);
  EXPECT_EQ(slot->ItemData(), nullptr) << "the by-kind setter has no item slot to fill";
  struct Case {
    int32_t id;
    int64_t cost;
    // The slot gets the cost as its amount, not what is owned: 70 and 1200 here, while the panel's
    // text shows both sides. No free diamonds are held, so the diamond total is just the 40.
    const char* text;
  } cases[] = {{2, 70, "<color=#EB5932>40</color>/70"}, {1, 1200, "3,500/1,200"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    panel->SetAsset(c.id, c.cost);
    ASSERT_NE(slot->ItemData(), nullptr);
    EXPECT_EQ(slot->ItemData()->ItemID(), c.id);
    EXPECT_EQ(slot->Amount(), c.cost);
    EXPECT_EQ(panel->assetCostAmount->text(), c.text);
  }
}

// A price group shows each cost whose item id is above 0 in its own panel.
TEST_F(AssetPanelTest, APriceGroupShowsOnlyTheCostsItHas) {
  Own({{1, 3500}, {2, 40}});
  auto* group = Engine::GameObject::CreateUI("PriceGroup")->AddComponent<VantrelPuzzle::Shop::PriceGroupObject>();
  std::vector<AssetPanelUI*> panels;
  for (const char* name : {"Price1", "Price2"}) {
    auto* p = Engine::GameObject::CreateUI(name)->AddComponent<AssetPanelUI>();
    // Only the cost text is set on these panels, so the group also has to work with panels that
    // have no icon or separate amount text.
    p->assetCostAmount = Engine::GameObject::CreateUI("Cost")->AddComponent<Engine::Text>();
    group->priceType.emplace_back(p);
    panels.push_back(p);
  }
  struct Case {
    int32_t id1;
    int64_t count1;
    int32_t id2;
    int64_t count2;
    bool first, second;
  };
  // The third case has only a second cost, and it stays in the second panel and does not move up
  // to the first. The last hides both, after a case that left one showing.
  const Case cases[] = {{1, 100, 0, 0, true, false}, {1, 100, 2, 5, true, true}, {0, 0, 2, 5, false, true},
                        {0, 0, 0, 0, false, false}};
  for (const Case& c : cases) {
    group->SetItemPrice(c.id1, c.count1, c.id2, c.count2);
    EXPECT_EQ(panels[0]->gameObject()->activeSelf(), c.first) << c.id1 << "/" << c.id2;
    EXPECT_EQ(panels[1]->gameObject()->activeSelf(), c.second) << c.id1 << "/" << c.id2;
  }
  // The two panels judge their own cost: 100 gold against 3500 is enough, while the diamonds are
  // 10 short.
  group->SetItemPrice(1, 100, 2, 50);
  EXPECT_TRUE(panels[0]->IsEnough());
  EXPECT_FALSE(panels[1]->IsEnough()) << "40 diamonds held, 50 asked";
}

}  // namespace
