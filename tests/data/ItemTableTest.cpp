/*
 * Checks how one item id space is spread over several tables and how boxes expand into rewards. An
 * id is matched to a range, the range's offset is subtracted, and the remainder is looked up in
 * that range's table. For boxes, the item's Value names a reward group, the group's rows name
 * packages, and the package rows name item ids that go back through the same id lookup. All tests
 * share the root built in SetUp.
 */
#include "DataFixture.h"
#include "PellowEnums.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::ItemType;

class ItemTableTest : public DataTest {
 protected:
  // The base fixture is set up before the root is made. Ids sit on the edges of the ranges on
  // purpose, and 999999 occurs both as an item and as a mount baby, so a lookup in the wrong table
  // would show.
  void SetUp() override {
    DataTest::SetUp();
    root = MakeRoot({
        {"ItemTable", Rows("datas", json::array({
                                        {{"Id", 999999}, {"Type", 1}, {"Icon", "gold"}, {"StackLimit", 50}},
                                        {{"Id", 5000000}, {"Type", 25}},
                                        {{"Id", 14001}, {"Type", 14}, {"Value", 1}},
                                        {{"Id", 15001}, {"Type", 15}, {"Value", 2}},
                                        {{"Id", 14001}, {"Type", 3}},  // repeated id: the first wins
                                    }))},
        {"RewardInfoTable", Rows("data", json::array({{{"Id", 1}, {"RewardGroupID", 1}, {"RewardPackageID", 10}},
                                                      {{"Id", 2}, {"RewardGroupID", 1}, {"RewardPackageID", 10}},
                                                      {{"Id", 3}, {"RewardGroupID", 2}, {"RewardPackageID", 20}}}))},
        {"RewardPackageInfoTable",
         Rows("datas",
              json::array({{{"Id", 1},
                            {"RewardPackageID", 10},
                            {"RewardItemID", 999999},
                            {"RewardItemCount", 5},
                            {"RelativeGetRate", 1}},
                           {{"Id", 2}, {"RewardPackageID", 10}, {"RewardItemID", 5000000}, {"RelativeGetRate", -5}},
                           {{"Id", 3}, {"RewardPackageID", 10}, {"RewardItemID", 5000000}, {"RelativeGetRate", 0}},
                           {{"Id", 4},
                            {"RewardPackageID", 20},
                            {"RewardItemID", 1000001},
                            {"RewardItemCount", 2},
                            {"RelativeGetRate", 3}},
                           {{"Id", 5}, {"RewardPackageID", 20}, {"RewardItemID", 123}, {"RelativeGetRate", 3}}}))},
        {"EquipmentTable", Rows("datas", json::array({{{"Id", 0}, {"Icon", "zero"}}, {{"Id", 1}}}))},
        {"MountBabyTable", Rows("datas", json::array({{{"Id", 999999}, {"Icon", "baby"}}}))},
    });
  }
  DataTable* root = nullptr;
};

TEST_F(ItemTableTest, IdsResolveByRange) {
  const ItemTable& t = *root->itemTable;
  // 999999 is the last id below the equipment range and 5000000 the first one above the mount
  // babies. Both are read from ItemTable without an offset.
  EXPECT_EQ(t.GetItem(999999)->ItemID(), 999999);
  EXPECT_EQ(t.GetItem(5000000)->ItemType(), ItemType::Material);
  EXPECT_EQ(t.GetItem(1000000)->ItemID(), 1000000);  // equipment id 0
  EXPECT_EQ(t.GetItem(1000000)->IconPath(), "EquipmentIcon/zero.png");
  // 4999999 - 4000000 = 999999, the mount baby row, whose icon differs from that of the plain item
  // 999999.
  EXPECT_EQ(t.GetItem(4999999)->ItemType(), ItemType::MountBaby);
  EXPECT_EQ(t.GetItem(4999999)->IconPath(), "CharacterIcon/baby.png");
  EXPECT_EQ(t.GetItem(999999)->IconPath(), "Item[gold]");
  EXPECT_EQ(t.GetItem(999999)->StackLimit(), 50);
  EXPECT_EQ(t.GetItem(14001)->ItemType(), ItemType::Box);
  // In the plain item range an unknown id gives null. In the offset ranges GetItem raises, and
  // TryGetItem is the form that gives null there too.
  EXPECT_EQ(t.GetItem(77), nullptr);
  EXPECT_EQ(t.GetItemType(77), ItemType::None);
  EXPECT_EQ(t.TryGetItem(1000002), nullptr);
  EXPECT_EQ(t.TryGetItem(2000001), nullptr);
  // The messages carry the id after the offset is taken off: 1000002 is reported as 2.
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetItem(1000002); }),
            "EquipmentTable - 잘못된 EquipmentTableData ID : 2");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetItem(2000005); }), "MountTable - 잘못된 MountData ID : 5");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetItem(3000009); }),
            "EquipCostumeTable - 잘못된 EquipCostumeTableData ID : 9");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetItem(4000001); }), "MountBabyTable - 잘못된 MountBabyTable ID : 1");
}

TEST_F(ItemTableTest, ItemTypeSearchRefusesMountBeforeSearching) {
  const ItemTable& t = *root->itemTable;
  EXPECT_EQ(t.GetItem(ItemType::Box)->ItemID(), 14001);
  // The search covers ItemTable rows only, so Equipment finds nothing and gives null. Mount is
  // refused with an error.
  EXPECT_EQ(t.GetItem(ItemType::Equipment), nullptr);
  EXPECT_EQ(ErrorOf<InvalidArgumentError>([&] { t.GetItem(ItemType::Mount); }),
            "ItemType.Mount 아이템 테이블에 정의되지 않은 타입.");
}

TEST_F(ItemTableTest, BoxesExpandEveryGroupRowAndKeepNegativeWeights) {
  const ItemTable& t = *root->itemTable;
  // Box 14001 has Value 1, and group 1 has two rows that both name package 10. That package keeps
  // rows 1 and 2 each time, so the order is 1, 2, 1, 2.
  auto entries = t.GetBoxPackageInfos(14001);
  ASSERT_EQ(entries.size(), 4u);  // package 10 twice, weight 0 left out
  EXPECT_EQ(entries[0]->Id, 1);
  EXPECT_EQ(entries[1]->Id, 2);
  EXPECT_EQ(entries[2]->Id, 1);
  // An item that is not a box and an unknown id both give an empty list without raising.
  EXPECT_TRUE(t.GetBoxPackageInfos(999999).empty());
  EXPECT_TRUE(t.GetBoxPackageInfos(77).empty());

  // This path is stricter about weights than the box path: row 2 with -5 goes as well, leaving row
  // 1 once for each of the two group rows.
  auto infos = root->rewardInfoTable->GetRewardItemInfos(1);
  ASSERT_EQ(infos.size(), 2u);  // weight -5 and 0 left out, repeats not merged
  EXPECT_EQ(infos[0].item->ItemID(), 999999);
  EXPECT_EQ(infos[0].amount, 5);
  auto mixed = root->rewardInfoTable->GetRewardItemInfos(2);
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[0].item->ItemType(), ItemType::Equipment);
  // Item 123 does not exist, yet its reward is kept with a null item. Callers must check the
  // pointer before using it.
  EXPECT_EQ(mixed[1].item, nullptr);
  EXPECT_EQ(root->rewardPackageInfoTable->GetRewardPackageInfos(10).size(), 2u);
}
