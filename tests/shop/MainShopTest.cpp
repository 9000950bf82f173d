// The main shop's rows, limit texts, shortcut matches, and a card's band and pictures.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/ShopTable.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "lobby/LobbyFixture.h"
#include "network/state/ServerDataContainer.h"
#include "shop/ShopProductBand.h"
#include "shop/ShopProductInfo.h"
#include "shop/UIShop.h"

namespace VantrelPuzzle::Shop {
namespace {

using Data::CertifiedShopProductData;
using Data::MainShopSlotType;

// The slot arrives as a plain int so that a case can also pass 0, a product without a slot type.
// It is set after construction, on top of what the network record gave.
CertifiedShopProductData Product(int32_t id, int slot) {
  Network::ShopMerchandiseData d;
  d.MerchandiseId = id;
  CertifiedShopProductData p(d);
  p.SlotType = static_cast<MainShopSlotType>(slot);
  return p;
}

// A row ends when it holds as many products as its type allows, or when the next product has
// another slot type. With 2, 2, 2, 3, 1 the first two fill a Slot2 row, the third opens another,
// and the 3 closes that one with a single product in it.
TEST(MainShop, RowsFollowSlotTypesAndCloseEarlyOnAChange) {
  struct Case {
    std::vector<int> slots;
    std::vector<std::pair<MainShopScrollElementType, size_t>> rows;
  };
  using T = MainShopScrollElementType;
  const Case cases[] = {
      {{2, 2, 2, 3, 1}, {{T::Slot2, 2}, {T::Slot2, 1}, {T::Slot3, 1}, {T::Slot1, 1}}},
      {{3, 3, 3, 3}, {{T::Slot3, 3}, {T::Slot3, 1}}},
      {{1, 1}, {{T::Slot1, 1}, {T::Slot1, 1}}},
      // A product without a slot type gets a row of its own, which no view shows.
      {{0, 0, 2}, {{T::None, 1}, {T::None, 1}, {T::Slot2, 1}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<CertifiedShopProductData> products;
    for (size_t i = 0; i < c.slots.size(); ++i) products.push_back(Product(static_cast<int32_t>(i + 1), c.slots[i]));
    const auto rows = UIShop::LayOut(products);
    // This has to be fatal, because the loop below indexes c.rows with the row numbers of the
    // actual result.
    ASSERT_EQ(rows.size(), c.rows.size()) << ::testing::PrintToString(c.slots);
    // Ids were handed out from 1 in input order and next runs on across rows, so a product that is
    // swapped, repeated or skipped breaks the match.
    int32_t next = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r].elementType, c.rows[r].first) << r;
      ASSERT_EQ(rows[r].shopDatas.size(), c.rows[r].second) << r;
      // Products keep their order across the rows.
      for (const auto& p : rows[r].shopDatas) EXPECT_EQ(p.MerchandiseId, next++);
    }
  }
}

// The second argument is the number left and the third the limit. Only a zero left gets the colour
// tag, and a reset type of None uses the key without a period suffix.
TEST(MainShop, LimitTextShowsARedZeroWhenNoneIsLeft) {
  using PellowBase::ShopResetType;
  // Without a localisation sheet the label reads as its key.
  EXPECT_EQ(ShopProductInfo::PrintLimitCount(ShopResetType::Day, 0, 1),
            "Shop/Limit_Count_Day <color=#EB5932>0</color>/1");
  EXPECT_EQ(ShopProductInfo::PrintLimitCount(ShopResetType::Week, 2, 5), "Shop/Limit_Count_Week 2/5");
  EXPECT_EQ(ShopProductInfo::PrintLimitCount(ShopResetType::Month, 1, 3), "Shop/Limit_Count_Month 1/3");
  EXPECT_EQ(ShopProductInfo::PrintLimitCount(ShopResetType::None, 3, 3), "Shop/Limit_Count 3/3");
}

// The two diamond types stand in for each other, so a FreeDiamond target accepts reward 2 as well
// as 3. Another target matches only the reward equal to its own type value, as Cage does here, and
// 2001 shows that the comparison is on the whole number.
TEST(MainShop, DiamondShortcutsMatchEitherDiamond) {
  using PellowBase::ItemType;
  struct Case {
    ItemType target;
    int32_t reward;
    bool match;
  };
  for (const Case c :
       {Case{ItemType::FreeDiamond, 2, true}, Case{ItemType::FreeDiamond, 3, true},
        Case{ItemType::CashDiamond, 3, true}, Case{ItemType::FreeDiamond, 2001, false},
        Case{ItemType::Cage, static_cast<int32_t>(ItemType::Cage), true}, Case{ItemType::Cage, 2, false}})
    EXPECT_EQ(UIShop::_IsShotCutTargetReward(c.target, c.reward), c.match)
        << static_cast<int>(c.target) << " " << c.reward;
}

class ShopCardTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // These are the two addresses a card of this fixture asks for: its own picture, and the bonus
    // icon that the item table's "gold" turns into. Without the entries the picture test would
    // have no sprites to find.
    for (const char* address : {"Shop/box_gold", "Item[gold]"}) {
      Engine::CatalogEntry e;
      e.address = address;
      e.type = Engine::AssetType::Sprite;
      e.name = address;
      e.width = e.height = 64;
      Engine::AssetCatalog::Register(e);
    }
    Drovane::AddressablesManager::Instance();
    auto* tables = Engine::GameObject::Create("DataTable")->AddComponent<Data::DataTable>();
    tables->itemTable = std::make_shared<Data::ItemTable>();
    tables->itemTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 1, "Icon": "gold", "Type": 1}]})"), "ItemTable");
  }
  // Each card is product 1 in slot type 1 and uses the registered picture, so tests differ only in
  // band and bonus unless they change the copy they get back.
  static CertifiedShopProductData Card(Data::BandType band, PellowBase::ItemType bonus = PellowBase::ItemType::None) {
    CertifiedShopProductData p = Product(1, 1);
    p.BandType = band;
    p.IconPath = "Shop/box_gold";
    p.ExplainSimpleIcon = bonus;
    return p;
  }
};

TEST_F(ShopCardTest, ARowViewShowsACardPerProductOfItsRowAndHidesTheRest) {
  using Shop::ShopScrollElement;
  // A card reference that was never filled counts as inactive instead of being dereferenced.
  // activeSelf looks at the card's own flag, so the state of the row's parents does not matter.
  auto active = [](const Engine::Ref<Shop::ShopProductInfo>& card) {
    return card.Get() && card->gameObject()->activeSelf();
  };
  Shop::ShopScrollElementData one;
  one.elementType = Shop::MainShopScrollElementType::Slot3;
  one.shopDatas = {Card(Data::BandType::None)};
  // Both data sets keep the Slot3 element type whichever view they are given, so the visible cards
  // must follow the number of products and not this field.
  Shop::ShopScrollElementData two = one;
  two.shopDatas.push_back(Card(Data::BandType::None));

  // Build picks the view class from the slot number, and the cast checks that choice: a wrong
  // class gives null and stops the test before SetData.
  auto* slot1 = dynamic_cast<Shop::MainShopSlot1*>(ShopScrollElement::Build(Engine::GameObject::CreateUI("r1"), 1));
  ASSERT_NE(slot1, nullptr);
  slot1->SetData(one);
  EXPECT_TRUE(active(slot1->productInfo));

  auto* slot2 = dynamic_cast<Shop::MainShopSlot2*>(ShopScrollElement::Build(Engine::GameObject::CreateUI("r2"), 2));
  ASSERT_NE(slot2, nullptr);
  slot2->SetData(one);
  EXPECT_TRUE(active(slot2->productInfo1));
  EXPECT_FALSE(active(slot2->productInfo2)) << "one product: the second card hides";
  // The same view is filled again without being rebuilt, so a card hidden by the shorter row has
  // to be switched back on.
  slot2->SetData(two);
  EXPECT_TRUE(active(slot2->productInfo2)) << "refilled with two";

  auto* slot3 = dynamic_cast<Shop::MainShopSlot3*>(ShopScrollElement::Build(Engine::GameObject::CreateUI("r3"), 3));
  ASSERT_NE(slot3, nullptr);
  // Two products in a three-card view: the cards fill from the first and only the last one hides.
  slot3->SetData(two);
  EXPECT_TRUE(active(slot3->productInfo1));
  EXPECT_TRUE(active(slot3->productInfo2));
  EXPECT_FALSE(active(slot3->productInfo3));

  EXPECT_NE(dynamic_cast<Shop::MainShopEmpty*>(ShopScrollElement::Build(Engine::GameObject::CreateUI("r0"), 0)),
            nullptr);
}

TEST_F(ShopCardTest, TheBandShowsTheStampOrTheRibbonOfItsType) {
  auto* card = ShopProductInfo::Build(Engine::GameObject::CreateUI("card"), false);
  ShopProductBand* band = card->productBand.Get();
  ASSERT_NE(band, nullptr);
  using B = Data::BandType;
  struct Case {
    B type;
    int selected;
    // A pointer, so that the band's sprite is read when the case is checked, after SetData, and
    // not copied when the table is built.
    const Engine::SpritePtr* sprite;
    const char* text;
  };
  const Case cases[] = {
      {B::Special, 0, &band->specialSprite, "Shop/Band_Special"},
      {B::Hot, 0, &band->hotSprite, "Shop/Band_Hot"},
      {B::New, 0, &band->newSprite, "Shop/Band_New"},
      {B::Event, 0, &band->eventSprite, "Shop/Band_Event"},
      {B::Limit, 1, &band->limitSprite, "Shop/Band_Limit"},
      {B::Bonus, 1, &band->bonusSprite, "Shop/Band_Bonus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    card->SetData(Card(c.type));
    EXPECT_TRUE(band->typeSelector->gameObject()->activeSelf());
    EXPECT_EQ(band->typeSelector->SelectedIndex, c.selected);
    // Index 0 is the stamp with its own image and label, index 1 the ribbon with another pair. The
    // check must read the pair that is selected, since the other one may hold anything.
    Engine::Image* image = (c.selected == 0 ? band->stampImage : band->bandImage).Get();
    Engine::Text* text = (c.selected == 0 ? band->stampName : band->bandName).Get();
    EXPECT_EQ(image->overrideSprite, *c.sprite);
    // activeInHierarchy also covers the parents, so an image that is switched on inside an
    // unselected look would fail here.
    EXPECT_TRUE(image->gameObject()->activeInHierarchy());
    EXPECT_EQ(text->text(), c.text);
  }
  // The card still shows the Bonus ribbon from the last case, so this checks that None clears an
  // earlier band and not merely that a new card starts without one.
  card->SetData(Card(B::None));
  EXPECT_FALSE(band->typeSelector->gameObject()->activeSelf()) << "no band, no look";
}

TEST_F(ShopCardTest, TheCardLoadsItsPictureAndTheBonusItemsIcon) {
  auto* card = ShopProductInfo::Build(Engine::GameObject::CreateUI("card"), false);
  card->SetData(Card(Data::BandType::None, PellowBase::ItemType::Gold));
  EXPECT_FALSE(card->bonusRoot->activeSelf()) << "hidden until the bonus icon arrives";
  // The sprites arrive over later frames, not inside SetData. The bonus root is therefore checked
  // once before these frames and once after them.
  Frame(4);
  ASSERT_TRUE(card->icon->sprite);
  EXPECT_EQ(card->icon->sprite->name, "Shop/box_gold");
  EXPECT_TRUE(card->bonusRoot->activeSelf());
  ASSERT_TRUE(card->bunusItemIcon->sprite);
  EXPECT_EQ(card->bunusItemIcon->sprite->name, "Item[gold]");

  // No bonus type: the bonus goes; a product filled over a loading one keeps its own bonus state.
  card->SetData(Card(Data::BandType::None, PellowBase::ItemType::Gold));
  // No frame runs between the two fills, so the first product's icon request can still finish
  // afterwards. Its late result must not bring back the bonus root that this fill turned off.
  card->SetData(Card(Data::BandType::None));
  Frame(4);
  EXPECT_FALSE(card->bonusRoot->activeSelf());
}

// The card's button follows the purchase state alone: a cost type without a view still sells.
TEST_F(ShopCardTest, TheCardsButtonIsDisabledExactlyWhenThePurchaseIsNotAvailable) {
  using PellowBase::ShopCostType;
  auto* mirror = Engine::GameObject::Create("Mirror")->AddComponent<Network::ServerDataContainer>();
  Network::ShopUserStateData bought;
  // Product 1 has been bought once today. A daily limit of 1 is therefore used up, while a limit
  // of 0 in the cases below means no limit.
  bought.BuyLImitDay = std::map<int32_t, int32_t>{{1, 1}};
  mirror->ShopState = bought;
  auto* card = ShopProductInfo::Build(Engine::GameObject::CreateUI("card"), false);
  struct Case {
    ShopCostType cost;
    int32_t dayLimit;
    bool disabled;
  };
  for (const Case c : {Case{ShopCostType::CostGachaTicket, 0, false}, Case{ShopCostType::None, 0, false},
                       Case{ShopCostType::CostFree, 0, false}, Case{ShopCostType::CostFree, 1, true},
                       Case{ShopCostType::CostGachaTicket, 1, true}}) {
    // Packs both inputs into one number for the failure message: the last digit is the day limit
    // and the rest is the cost type.
    SCOPED_TRACE(static_cast<int>(c.cost) * 10 + c.dayLimit);
    CertifiedShopProductData p = Card(Data::BandType::None);
    p.CostType = c.cost;
    p.BuyLimitCount = c.dayLimit;
    p.BuyLimitResetType = PellowBase::ShopResetType::Day;
    card->SetData(p);
    // The state and the button are checked against the same flag, so neither can change its rule
    // without the other.
    EXPECT_EQ(card->PurchaseState() != ShopProductPurchaseState::Available, c.disabled);
    EXPECT_EQ(card->purchaseButton->Disabled(), c.disabled);
  }
  // Bought past a lowered limit: none left, never a negative count.
  bought.BuyLImitDay = std::map<int32_t, int32_t>{{1, 3}};
  mirror->ShopState = bought;
  CertifiedShopProductData p = Card(Data::BandType::None);
  p.BuyLimitCount = 2;
  p.BuyLimitResetType = PellowBase::ShopResetType::Day;
  card->SetData(p);
  EXPECT_EQ(card->limitCount->text(), "Shop/Limit_Count_Day <color=#EB5932>0</color>/2");
}

}  // namespace
}  // namespace VantrelPuzzle::Shop
