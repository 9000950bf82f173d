// The main shop's rows, limit texts and shortcut matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ShopTable.h"
#include "shop/ShopProductInfo.h"
#include "shop/UIShop.h"

namespace VantrelPuzzle::Shop {
namespace {

using Data::CertifiedShopProductData;
using Data::MainShopSlotType;

CertifiedShopProductData Product(int32_t id, int slot) {
  Network::ShopMerchandiseData d;
  d.MerchandiseId = id;
  CertifiedShopProductData p(d);
  p.SlotType = static_cast<MainShopSlotType>(slot);
  return p;
}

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
    ASSERT_EQ(rows.size(), c.rows.size()) << ::testing::PrintToString(c.slots);
    int32_t next = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r].elementType, c.rows[r].first) << r;
      ASSERT_EQ(rows[r].shopDatas.size(), c.rows[r].second) << r;
      // Products keep their order across the rows.
      for (const auto& p : rows[r].shopDatas) EXPECT_EQ(p.MerchandiseId, next++);
    }
  }
}

TEST(MainShop, LimitTextShowsARedZeroWhenNoneIsLeft) {
  using PellowBase::ShopResetType;
  // Without a localisation sheet the label reads as its key.
  EXPECT_EQ(ShopProductInfo::PrintLimitCount(ShopResetType::Day, 0, 1),
            "Shop/Limit_Count_Day <color=#EB5932>0</color>/1");
  EXPECT_EQ(ShopProductInfo::PrintLimitCount(ShopResetType::Week, 2, 5), "Shop/Limit_Count_Week 2/5");
  EXPECT_EQ(ShopProductInfo::PrintLimitCount(ShopResetType::Month, 1, 3), "Shop/Limit_Count_Month 1/3");
  EXPECT_EQ(ShopProductInfo::PrintLimitCount(ShopResetType::None, 3, 3), "Shop/Limit_Count 3/3");
}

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

}  // namespace
}  // namespace VantrelPuzzle::Shop
