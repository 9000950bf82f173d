// The storage check before items are handed out: stack limits against what
// the mirror holds, merged rewards, opened boxes, the taming slots and the
// warehouse, and the faults of unequal arrays, self-holding boxes and overflow.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "data/DataFixture.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "gameui/item/UIMaxStack.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::GameItem;
using json = nlohmann::json;
using Mirror = VantrelPuzzle::Network::ServerDataContainer;

namespace {

constexpr int kGold = 1001, kIron = 4001, kPotion = 7001, kTen = 7002, kOtherTen = 7003, kNoLimit = 7004;
constexpr int kBox = 15001, kSelfBox = 15002, kPlainBox = 14001;

class UIMaxStackTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    json items = json::array({{{"Id", kGold}, {"Type", 1}, {"StackLimit", 0}},
                              {{"Id", kIron}, {"Type", 4}, {"StackLimit", 0}},
                              {{"Id", kPotion}, {"Type", 7}, {"StackLimit", 999}},
                              {{"Id", kTen}, {"Type", 7}, {"StackLimit", 10}},
                              {{"Id", kOtherTen}, {"Type", 7}, {"StackLimit", 10}},
                              {{"Id", kNoLimit}, {"Type", 7}, {"StackLimit", 0}},
                              {{"Id", kBox}, {"Type", 15}, {"Value", 50}},
                              {{"Id", kSelfBox}, {"Type", 15}, {"Value", 51}},
                              {{"Id", kPlainBox}, {"Type", 14}, {"Value", 50}, {"StackLimit", 999}}});
    json groups = json::array({{{"Id", 1}, {"RewardGroupID", 50}, {"RewardPackageID", 500}},
                               {{"Id", 2}, {"RewardGroupID", 51}, {"RewardPackageID", 510}}});
    json packages = json::array({{{"Id", 1},
                                  {"RewardPackageID", 500},
                                  {"RewardItemID", kPotion},
                                  {"RewardItemCount", 2},
                                  {"RelativeGetRate", 1}},
                                 {{"Id", 2},
                                  {"RewardPackageID", 500},
                                  {"RewardItemID", kGold},
                                  {"RewardItemCount", 100},
                                  {"RelativeGetRate", 1}},
                                 {{"Id", 3},
                                  {"RewardPackageID", 510},
                                  {"RewardItemID", kSelfBox},
                                  {"RewardItemCount", 1},
                                  {"RelativeGetRate", 1}}});
    MakeRoot({{"ItemTable", Rows("datas", items)},
              {"RewardInfoTable", Rows("data", groups)},
              {"RewardPackageInfoTable", Rows("datas", packages)},
              {"BuildingConfigTable", json{{"keyValues", {{"GymBaseTameWaitSlotCount", 5}}}}.dump()}});
  }
  static void Hold(int32_t id, int64_t amount) {
    PellowBase::Item item;
    item.Id = id;
    item.TableId = id;
    item.Amount = amount;
    Mirror::Instance()->UpdateItem(item);
  }
  // Whether the action ran at once.
  static bool Runs(const std::function<void(const std::function<void()>&)>& check) {
    bool ran = false;
    check([&ran] { ran = true; });
    return ran;
  }
  static std::map<int32_t, int64_t> Checked() {
    std::map<int32_t, int64_t> out;
    for (const auto& entry : UIMaxStack::CheckedItems()) out[entry.item->ItemID()] = entry.amount;
    return out;
  }
};

TEST_F(UIMaxStackTest, StackLimitsAgainstWhatIsHeldWithEqualItemsMerged) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int64_t>> held;
    std::vector<int32_t> ids;
    std::vector<int64_t> amounts;
    bool runs;
  };
  const Case cases[] = {
      {"995 held + 5 of limit 999", {{kPotion, 995}}, {kPotion}, {5}, false},
      {"994 held + 5", {{kPotion, 994}}, {kPotion}, {5}, true},
      {"limit 0 never blocks", {{kNoLimit, 1000000}}, {kNoLimit}, {5}, true},
      {"3 + 4 of one item, 5 held, limit 10", {{kTen, 5}}, {kTen, kTen}, {3, 4}, false},
      {"3 and 4 of two items, 5 held each", {{kTen, 5}, {kOtherTen, 5}}, {kTen, kOtherTen}, {3, 4}, true},
      {"an unknown id is skipped", {}, {999999}, {5}, true},
      {"held + count saturates", {{kTen, std::numeric_limits<int64_t>::max()}}, {kTen}, {5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int id : {kPotion, kTen, kOtherTen, kNoLimit}) Hold(id, 0);
    for (auto [id, amount] : c.held) Hold(id, amount);
    EXPECT_EQ(
        Runs([&](const auto& cb) { UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, c.ids, c.amounts, cb); }),
        c.runs);
  }
}

TEST_F(UIMaxStackTest, BoxesOpenInFullAndASelfHoldingBoxStopsAtItsDepth) {
  // An unpack box of {2 potions | 100 gold}, twice: 4 potions and 200 gold.
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kBox, 2, nullptr);
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kPotion, 4}, {kGold, 200}}));
  // A box whose reward is itself ends as one plain entry.
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kSelfBox, 3, nullptr);
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kSelfBox, 3}}));
  // amount × boxes saturates.
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kBox, std::numeric_limits<int64_t>::max(), nullptr);
  EXPECT_EQ(Checked()[kGold], std::numeric_limits<int64_t>::max());
}

// Used from the inventory, a plain box opens too (a reward keeps it as one
// item); what it holds is checked, and a full kind stops the use.
TEST_F(UIMaxStackTest, TheInventoryCheckOpensPlainBoxesAndStopsWhenAContentIsFull) {
  const auto* box = VantrelPuzzle::Data::DataTable::Instance()->itemTable->TryGetItem(kPlainBox);
  ASSERT_NE(box, nullptr);
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kPlainBox, 2, nullptr);
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kPlainBox, 2}}));
  Hold(kPotion, 0);
  EXPECT_TRUE(Runs([&](const auto& cb) { UIMaxStack::CheckMaxStackForInventory(box, 2, cb); }));
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kPotion, 4}, {kGold, 200}}));
  Hold(kPotion, 996);
  EXPECT_FALSE(Runs([&](const auto& cb) { UIMaxStack::CheckMaxStackForInventory(box, 2, cb); }))
      << "996 + 4 potions pass the 999 limit";
}

TEST_F(UIMaxStackTest, UnequalArraysPairUpToTheShorter) {
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, std::vector<int32_t>{kPotion, kTen, kOtherTen},
                            std::vector<int64_t>{1, 2}, nullptr);
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kPotion, 1}, {kTen, 2}}));
}

TEST_F(UIMaxStackTest, TamingSlotsAndTheWarehouse) {
  auto& slots = Mirror::Instance()->MountReadySlotDatas;
  slots.assign(4, PellowBase::BuildingMountReadySlotData{});
  EXPECT_FALSE(UIMaxStack::IsCharacterMaxStack(MaxStackType::MountReady, 1));
  slots.assign(5, PellowBase::BuildingMountReadySlotData{});
  EXPECT_TRUE(UIMaxStack::IsCharacterMaxStack(MaxStackType::MountReady, 1));
  EXPECT_FALSE(UIMaxStack::IsCharacterMaxStack(MaxStackType::Rider, 10));

  // Iron without warehouse data never blocks; beyond its capacity it does.
  Mirror::Instance()->BuildingWarehouseDatas.reset();
  EXPECT_TRUE(Runs([](const auto& cb) { UIMaxStack::CheckMaxStack(MaxStackUIType::Block, kIron, 500, cb); }));
  PellowBase::BuildingWarehouseData iron;
  iron.ItemTableId = kIron;
  iron.Amount = 900;
  iron.MaxAmount = 1000;
  Mirror::Instance()->BuildingWarehouseDatas.emplace();
  (*Mirror::Instance()->BuildingWarehouseDatas)[kIron] = iron;
  EXPECT_TRUE(Runs([](const auto& cb) { UIMaxStack::CheckMaxStack(MaxStackUIType::Block, kIron, 100, cb); }));
  EXPECT_FALSE(Runs([](const auto& cb) { UIMaxStack::CheckMaxStack(MaxStackUIType::Block, kIron, 101, cb); }));
}

}  // namespace
