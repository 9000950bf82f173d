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
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Button.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/RewardInfo.h"
#include "gameui/item/UIMaxStack.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::GameItem;
using json = nlohmann::json;
using Mirror = VantrelPuzzle::Network::ServerDataContainer;

namespace {

// The two items with limit 10 differ only in id. That lets a test tell merging by id from merging
// by kind: amounts of kTen and kOtherTen must stay apart.
constexpr int kGold = 1001, kIron = 4001, kPotion = 7001, kTen = 7002, kOtherTen = 7003, kNoLimit = 7004;
// The reward check opens the type 15 boxes, while kPlainBox, of type 14, stays one entry there and
// opens only in the inventory check.
constexpr int kBox = 15001, kSelfBox = 15002, kPlainBox = 14001;

class UIMaxStackTest : public DataTest {
 protected:
  // Builds the tables that a box is followed through. The box's Value is a reward group, the group
  // row names a package, and the package rows give the contents: kBox has Value 50, group 50 leads
  // to package 500, and that holds 2 potions and 100 gold. Changing one of these ids without its
  // partner breaks the chain.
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
    // Package 510 holds the very box that leads to it, so opening kSelfBox would go on without end
    // if nothing limited the depth.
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
    // The configured 5 is the number of taming slots that TamingSlotsAndTheWarehouse counts
    // against.
    MakeRoot({{"ItemTable", Rows("datas", items)},
              {"RewardInfoTable", Rows("data", groups)},
              {"RewardPackageInfoTable", Rows("datas", packages)},
              {"BuildingConfigTable", json{{"keyValues", {{"GymBaseTameWaitSlotCount", 5}}}}.dump()}});
  }
  // Uses the table id as the item's own id too, so holding the same id again gives a new amount
  // for one item and not a second stack. Hold(id, 0) therefore serves as a reset.
  static void Hold(int32_t id, int64_t amount) {
    PellowBase::Item item;
    item.Id = id;
    item.TableId = id;
    item.Amount = amount;
    Mirror::Instance()->UpdateItem(item);
  }
  // Whether the action ran at once.
  static bool Runs(const std::function<void(const std::function<void()>&)>& check) {
    // The flag is read as soon as the check returns, so an action put off until a window is
    // answered counts as not run.
    bool ran = false;
    check([&ran] { ran = true; });
    return ran;
  }
  // Reads the entries left by the latest check, keyed by item id. If equal items were not merged,
  // the later entry would overwrite the earlier: 3 and 4 of one item would show as 4 and not as 7,
  // so a failed merge is still noticed.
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
  // Reaching the limit exactly is allowed: 994 + 5 = 999 passes and 995 + 5 = 1000 does not. Equal
  // ids are summed before the comparison, so 5 + 3 + 4 = 12 is over 10, while two separate items
  // end at 8 and 9. In the last case a sum that wrapped round to a negative number would look as
  // if it fitted, so it has to stay at the maximum.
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
    // The cases share one mirror, so the amounts of the case before are cleared first. Otherwise
    // the 995 potions of the first case, for example, would stay held in later ones.
    for (int id : {kPotion, kTen, kOtherTen, kNoLimit}) Hold(id, 0);
    for (auto [id, amount] : c.held) Hold(id, amount);
    EXPECT_EQ(
        Runs([&](const auto& cb) { UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, c.ids, c.amounts, cb); }),
        c.runs);
  }
}

// The checks here get no action to run. They are made for the list they leave behind, which
// Checked reads after each one.
TEST_F(UIMaxStackTest, BoxesOpenInFullAndASelfHoldingBoxStopsAtItsDepth) {
  // An unpack box of {2 potions | 100 gold}, twice: 4 potions and 200 gold.
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kBox, 2, nullptr);
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kPotion, 4}, {kGold, 200}}));
  // A box whose reward is itself ends as one plain entry.
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kSelfBox, 3, nullptr);
  // The package gives 1 box for each box opened, so the amount stays 3 however many levels are
  // followed.
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kSelfBox, 3}}));
  // amount × boxes saturates.
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kBox, std::numeric_limits<int64_t>::max(), nullptr);
  // The package gives 100 gold per box, so the product is far beyond 64 bits. A wrapped product
  // could come out small or negative and slip under a limit.
  EXPECT_EQ(Checked()[kGold], std::numeric_limits<int64_t>::max());
}

// Used from the inventory, a plain box opens too (a reward keeps it as one
// item); what it holds is checked, and a full kind stops the use.
TEST_F(UIMaxStackTest, TheInventoryCheckOpensPlainBoxesAndStopsWhenAContentIsFull) {
  // The inventory check takes the table row itself, not an id. The test stops here if the row is
  // missing, before the pointer is used.
  const auto* box = VantrelPuzzle::Data::DataTable::Instance()->itemTable->TryGetItem(kPlainBox);
  ASSERT_NE(box, nullptr);
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kPlainBox, 2, nullptr);
  // This is the contrast for the next check: the same two boxes given as a reward stay one entry
  // of 2.
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kPlainBox, 2}}));
  Hold(kPotion, 0);
  EXPECT_TRUE(Runs([&](const auto& cb) { UIMaxStack::CheckMaxStackForInventory(box, 2, cb); }));
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kPotion, 4}, {kGold, 200}}));
  // The limit applies to the contents: two boxes bring 4 potions, so 995 held would still fit at
  // 999 and 996 is the first amount that does not.
  Hold(kPotion, 996);
  EXPECT_FALSE(Runs([&](const auto& cb) { UIMaxStack::CheckMaxStackForInventory(box, 2, cb); }))
      << "996 + 4 potions pass the 999 limit";
}

TEST_F(UIMaxStackTest, UnequalArraysPairUpToTheShorter) {
  // The third id has no amount to go with it, so kOtherTen is left out, and the two complete pairs
  // are still checked.
  UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, std::vector<int32_t>{kPotion, kTen, kOtherTen},
                            std::vector<int64_t>{1, 2}, nullptr);
  EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kPotion, 1}, {kTen, 2}}));
}

TEST_F(UIMaxStackTest, TamingSlotsAndTheWarehouse) {
  auto& slots = Mirror::Instance()->MountReadySlotDatas;
  // The slots are counted by the length of the list, as the entries are default ones. With 4 in
  // use one more makes 5, which the configured count allows. With 5 in use one more would make 6.
  slots.assign(4, PellowBase::BuildingMountReadySlotData{});
  EXPECT_FALSE(UIMaxStack::IsCharacterMaxStack(MaxStackType::MountReady, 1));
  slots.assign(5, PellowBase::BuildingMountReadySlotData{});
  EXPECT_TRUE(UIMaxStack::IsCharacterMaxStack(MaxStackType::MountReady, 1));
  EXPECT_FALSE(UIMaxStack::IsCharacterMaxStack(MaxStackType::Rider, 10));

  // Iron without warehouse data never blocks; beyond its capacity it does.
  Mirror::Instance()->BuildingWarehouseDatas.reset();
  EXPECT_TRUE(Runs([](const auto& cb) { UIMaxStack::CheckMaxStack(MaxStackUIType::Block, kIron, 500, cb); }));
  // Iron's row has StackLimit 0, so only the warehouse entry can stop it. With 900 of 1000 stored,
  // 100 more fills it exactly and passes, and 101 is one too many.
  PellowBase::BuildingWarehouseData iron;
  iron.ItemTableId = kIron;
  iron.Amount = 900;
  iron.MaxAmount = 1000;
  // The warehouse data is optional, and it was reset above. It has to be created before an entry
  // can be put under the item's table id.
  Mirror::Instance()->BuildingWarehouseDatas.emplace();
  (*Mirror::Instance()->BuildingWarehouseDatas)[kIron] = iron;
  EXPECT_TRUE(Runs([](const auto& cb) { UIMaxStack::CheckMaxStack(MaxStackUIType::Block, kIron, 100, cb); }));
  EXPECT_FALSE(Runs([](const auto& cb) { UIMaxStack::CheckMaxStack(MaxStackUIType::Block, kIron, 101, cb); }));
}

// Every list a caller may hold fills the same entries: ids looked up (an
// unknown one skipped), equal items merged, boxes opened.
TEST_F(UIMaxStackTest, EveryFormOfTheListChecksTheSameEntries) {
  // Only the last form needs the table, because its entries point to item rows. An unknown id has
  // no row to point to, so that form leaves out the 999999 entry the others carry.
  const auto* table = VantrelPuzzle::Data::DataTable::Instance()->itemTable.get();
  struct Case {
    const char* form;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"ids and amounts",
       [] {
         UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, std::vector<int32_t>{kTen, kBox, 999999, kTen},
                                   std::vector<int64_t>{3, 2, 5, 4}, nullptr);
       }},
      {"reward infos",
       [] {
         UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter,
                                   std::vector<RewardInfo>{{kTen, 3}, {kBox, 2}, {999999, 5}, {kTen, 4}}, nullptr);
       }},
      {"shared reward records",
       [] {
         // Filled field by field from the same four pairs as the forms above, in the same order,
         // so a different result can only come from how this form is read.
         std::vector<PellowBase::SimpleRewardItem> rewards(4);
         const std::pair<int32_t, int64_t> rows[] = {{kTen, 3}, {kBox, 2}, {999999, 5}, {kTen, 4}};
         for (size_t i = 0; i < rewards.size(); ++i) {
           rewards[i].ItemTableId = rows[i].first;
           rewards[i].ItemAmount = rows[i].second;
         }
         UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, rewards, nullptr);
       }},
      {"rows and amounts",
       [table] {
         UIMaxStack::CheckMaxStack(
             MaxStackUIType::ForceEnter,
             std::vector<RewardItemInfo>{
                 {table->TryGetItem(kTen), 3}, {table->TryGetItem(kBox), 2}, {table->TryGetItem(kTen), 4}},
             nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // This one potion must not survive into the next list: a check that added to the old entries
    // would end with 5 potions, where the two boxes give 4.
    UIMaxStack::CheckMaxStack(MaxStackUIType::ForceEnter, kPotion, 1, nullptr);  // a list left from before
    c.check();
    // 3 and 4 of kTen merge to 7, although a box and an unknown id stand between them, and the two
    // boxes give 4 potions and 200 gold.
    EXPECT_EQ(Checked(), (std::map<int32_t, int64_t>{{kTen, 7}, {kPotion, 4}, {kGold, 200}}));
  }
}

// Adds to the tables what a real window needs, namely the template kinds, the window's class, its
// catalog entry and a canvas, so that a blocked check opens a window that can be looked at and
// tapped.
class UIMaxStackWindowTest : public UIMaxStackTest {
 protected:
  void SetUp() override {
    UIMaxStackTest::SetUp();
    Drovane::WindowTemplates::RegisterKind();
    Drovane::UICanvasTemplate::RegisterKind();
    UIMaxStack::Register();
    // Describes the window to the asset catalog. The kind selects the window templates and the
    // class parameter names the window, so address and class must go on matching what UIMaxStack
    // asks for and registers.
    Engine::CatalogEntry e;
    e.address = "UIMaxStack";
    e.type = Engine::AssetType::Template;
    e.kind = Drovane::WindowTemplates::Kind;
    e.params = json{{"class", "UIMaxStack"}};
    Engine::AssetCatalog::Register(e);
    Drovane::UICanvasTemplate::Build({});
  }
  // Gives the UI two frames to open what a check asked for before looking it up. The result is
  // null when no such window is open, so callers test it first.
  UIMaxStack* Window() {
    Frame(2);
    return Drovane::UIManager::Instance()->GetUI<UIMaxStack>();
  }
  // Gives one flag per mark, in the order of the window's own mark list. In this class the name
  // hides the Rows of the data fixture, which makes table text, so a test here that needs that one
  // must qualify it.
  static std::vector<bool> Rows(const UIMaxStack* w) {
    std::vector<bool> shown;
    for (const auto& mark : w->maxStackTypeMark) shown.push_back(mark->activeSelf());
    return shown;
  }
  // Presses the button through its binding to the named handler, so a button that is missing or
  // bound twice is noticed too. A failed ASSERT leaves only this function: the test that called it
  // runs on.
  static void Tap(UIMaxStack* w, const char* handler) {
    std::vector<Engine::Button*> buttons = Drovane::ButtonBinding::Find(w->gameObject(), handler);
    ASSERT_EQ(buttons.size(), 1u) << handler;
    buttons[0]->Press();
  }
};

// The full kinds are listed once each; the force-enter layout's Yes goes on,
// the block layout only informs, and a row's button closes without going on.
TEST_F(UIMaxStackWindowTest, TheWindowListsEachFullKindOnceInTheLayoutOfItsCaller) {
  struct Case {
    const char* name;
    MaxStackUIType uiType;
    const char* button;
    int layout;
    int ran;
  };
  const Case cases[] = {
      {"force enter, yes", MaxStackUIType::ForceEnter, "ClickYes", 0, 1},
      {"force enter, make room", MaxStackUIType::ForceEnter, "ClickInventory", 0, 0},
      {"block, make room", MaxStackUIType::Block, "ClickWarehouse", 1, 0},
  };
  // The store is exactly full, so a single iron is already too much.
  PellowBase::BuildingWarehouseData iron;
  iron.ItemTableId = kIron;
  iron.Amount = 1000;
  iron.MaxAmount = 1000;
  Mirror::Instance()->BuildingWarehouseDatas.emplace();
  (*Mirror::Instance()->BuildingWarehouseDatas)[kIron] = iron;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both items go over their limit, 9 + 2 = 11 against 10. Together with the iron that makes
    // three full items but only two marks lit, since the two share a kind.
    Hold(kTen, 9);
    Hold(kOtherTen, 9);
    int ran = 0;
    UIMaxStack::CheckMaxStack(c.uiType, std::vector<int32_t>{kTen, kIron, kOtherTen}, std::vector<int64_t>{2, 1, 2},
                              [&ran] { ++ran; });
    EXPECT_EQ(ran, 0) << "nothing runs while the window asks";
    UIMaxStack* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Rows(w), (std::vector<bool>{false, true, false, false, false, true}));
    ASSERT_NE(w->typeSelector.Get(), nullptr);
    // The chosen index, the layout shown and the layout hidden are checked apart, so an index that
    // changes without switching the objects is caught. With two layouts, 1 - layout is the other
    // one.
    EXPECT_EQ(w->typeSelector->SelectedIndex, c.layout);
    EXPECT_TRUE(w->typeSelector->selectObjects[static_cast<size_t>(c.layout)]->activeSelf());
    EXPECT_FALSE(w->typeSelector->selectObjects[static_cast<size_t>(1 - c.layout)]->activeSelf());
    Tap(w, c.button);
    // Closing may take a frame or two. The window has to be gone before the next case, because
    // Window finds it by type and could return this one in place of the new one.
    Frame(2);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(Drovane::UIManager::Instance()->GetUI<UIMaxStack>(), nullptr) << "every button closes the window";
  }
}

}  // namespace
