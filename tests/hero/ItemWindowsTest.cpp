// The inventory window over a hand-filled mirror: which records it lists and
// in what order, its floor of 40 cells, what a tap opens, and a box used
// through a loopback stand-in whose answer is scripted; the mount baby
// pop-up's release through the same stand-in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ItemInfoUI.h"
#include "gameui/item/RewardUI.h"
#include "hero/HeroItemPops.h"
#include "hero/InventoryItem.h"
#include "hero/InventoryUI.h"
#include "network_state/MirrorFixture.h"
#include "root/CommonWindows.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using nlohmann::json;
using PellowBase::ItemType;
using VantrelPuzzle::GameItem::ItemInfoUI;
using VantrelPuzzle::GameItem::RewardUI;
using VantrelPuzzle::Hero::InventoryItem;
using VantrelPuzzle::Hero::InventoryUI;

constexpr int kGold = 1001, kCash = 2001, kFree = 3001, kIron = 4001, kFood = 5001, kCrop = 6001;
constexpr int kBook = 7001, kMount = 13001, kBox = 14001, kExploreCharge = 18001, kStageCharge = 28001;
// 41 is one more than the floor of 40 cells, so holding them all is the smallest list that
// outgrows it.
constexpr int kFirstMaterial = 25001;  // 41 materials, each shown after the named items

class InventoryTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    // The reward window's title is compared with "Got" in the box test, so the text has to be
    // imported here.
    VantrelPuzzle::Localization::ImportSheet("Key,ko,en\nQuest/Get_Item_Complit,Got,Got\n", "InventoryTest.csv");
    auto row = [](int id, ItemType type, int order) {
      return json{{"Id", id}, {"Type", static_cast<int>(type)}, {"ShowOrder", order}};
    };
    // Show order puts the box first and the book after the food: not the id order.
    json items =
        json::array({row(kGold, ItemType::Gold, 0), row(kCash, ItemType::CashDiamond, 0),
                     row(kFree, ItemType::FreeDiamond, 0), row(kIron, ItemType::Iron, 0), row(kCrop, ItemType::Crop, 0),
                     row(kMount, ItemType::Mount, 0), row(kBox, ItemType::Box, 1), row(kFood, ItemType::Food, 2),
                     row(kBook, ItemType::ExpBook, 3), row(kExploreCharge, ItemType::ExploreTicketChargeItem, 4),
                     row(kStageCharge, ItemType::StageTicketChargeItem, 4)});
    // Order 9 lies after the highest named order, 4, so a held box stays at the front of the list
    // with the materials behind it. The materials tie with each other, and no test here relies on
    // how that tie is settled.
    for (int i = 0; i < 41; ++i) items.push_back(row(kFirstMaterial + i, ItemType::Material, 9));
    // The mount and baby rows serve the pop-up test: its baby has table id 30, whose
    // SuccessMountId leads to mount 20.
    MakeRoot({{"ItemTable", Rows("datas", items)},
              {"MountTable", Rows("datas", json::array({{{"Id", 20}, {"Rarity", 3}, {"ElementType", 1}}}))},
              {"MountBabyTable", Rows("datas", json::array({{{"Id", 30}, {"SuccessMountId", 20}}}))}});
    VantrelPuzzle::UIToastMessage::ResetForTests();
    // The hook is shared by the whole process but captures this fixture, so TearDown has to take
    // it out again.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { shownToasts.push_back(text); };
    Drovane::WindowTemplates::RegisterKind();
    Drovane::UICanvasTemplate::RegisterKind();
    Drovane::WindowTemplates::Register("InventoryUI", &InventoryUI::Make);
    VantrelPuzzle::CommonWindows::Register();
    RewardUI::Register();
    Drovane::WindowTemplates::Register("MountBabyInfoPop", &VantrelPuzzle::Hero::MountBabyInfoPop::Make);
    // The entry's class parameter repeats the name under which Make was registered just above; the
    // two strings must stay equal for the pop-up to be found.
    Engine::CatalogEntry e;
    e.address = "MountBabyInfoPop";
    e.type = Engine::AssetType::Template;
    e.kind = Drovane::WindowTemplates::Kind;
    e.params = json{{"class", "MountBabyInfoPop"}};
    Engine::AssetCatalog::Register(e);
    Drovane::UICanvasTemplate::Build({});
    Drovane::SoundManager::CreateInstance();
  }
  void TearDown() override {
    // Cleared before the base class tears down, so that a toast raised from there on cannot write
    // into shownToasts of a fixture that is going away.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    VantrelPuzzle::UIToastMessage::ResetForTests();
    MirrorTest::TearDown();
  }

  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
  // Goes through the mirror's own UpdateItem, so whoever watches the mirror is told as well. The
  // last step of the box test depends on that: it changes the box again and expects the window not
  // to react.
  void Own(int32_t id, int64_t amount) {
    PellowBase::Item item;
    item.TableId = id;
    item.Amount = amount;
    M()->UpdateItem(item);
  }
  // The two frames let the show finish before the window is looked up. The result can be null, so
  // callers assert on it first.
  InventoryUI* Open() {
    UI()->Show<InventoryUI>();
    Frame(2);
    return UI()->GetUI<InventoryUI>();
  }
  // Reads the window's list and not its cells, so records scrolled out of view are included.
  static std::vector<int32_t> Listed(const InventoryUI* ui) {
    std::vector<int32_t> ids;
    for (const auto& r : ui->Items()) ids.push_back(r.tableId);
    return ids;
  }
  // Null when the grid is not showing that index at the moment, even if the index lies within the
  // list. Scroll there first, or assert before using the result.
  static InventoryItem* Cell(const InventoryUI* ui, int index) {
    Engine::LoopGridViewItem* item = ui->itemGrid->GetShownItemByItemIndex(index);
    return item ? item->gameObject()->GetComponent<InventoryItem>() : nullptr;
  }
  // Hands out the table's own row, so the tests can compare by pointer: a cell has to hold this
  // very row, not an equal copy.
  static const VantrelPuzzle::Data::IItem* Row(int id) {
    return VantrelPuzzle::Data::DataTable::Instance()->itemTable->TryGetItem(id);
  }
  // Looks at the object's own flag only; a hidden parent does not make this false. A missing
  // object counts as not shown.
  static bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go && go->activeSelf(); }

  std::vector<std::string> shownToasts;
};

using MountBabyRelease = InventoryTest;

// Ten records go in and four come out. Gold, both diamonds, iron, crop and the mount are dropped
// by their type, while food stays although iron and crop do not.
TEST_F(InventoryTest, ListsHeldItemsInShowOrderLeavingOutTheWalletTheWarehouseAndMounts) {
  for (int id : {kGold, kCash, kFree, kIron, kCrop, kMount, kBook, kFood, kBox}) Own(id, 3);
  // A record at 0 is still the mirror's entry, and listed as it stands.
  Own(kStageCharge, 0);
  InventoryUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  // Box, food, book and stage charge have show orders 1, 2, 3 and 4. Sorting by id would give
  // food, book, box, stage charge instead, so this fails if the order column is ignored.
  EXPECT_EQ(Listed(ui), (std::vector<int32_t>{kBox, kFood, kBook, kStageCharge}));
  EXPECT_EQ(ui->Items().back().amount, 0);
  // Index 3 is the record at 0. Its cell has to be a filled one that draws "0", not one of the
  // empty cells that pad the grid.
  ASSERT_NE(Cell(ui, 3), nullptr);
  EXPECT_EQ(Cell(ui, 3)->ItemData(), Row(kStageCharge));
  EXPECT_EQ(Cell(ui, 3)->item->count->text(), "0");
}

// Covers both sides of the floor: 0 and 40 materials both give 40 cells, and 41 give 41. The count
// is not rounded up to a full row.
TEST_F(InventoryTest, TheGridHoldsAtLeastFortyCellsTheRestEmpty) {
  struct Case {
    int materials;
    int cells;
  };
  for (const Case& c : {Case{0, 40}, Case{40, 40}, Case{41, 41}}) {
    SCOPED_TRACE(c.materials);
    // An amount of 0 is not enough to drop a material, since such a record is still listed; the
    // loop below deletes it. With c.materials at 40 only the last one, 25041, is deleted.
    for (int i = 0; i < 41; ++i) Own(kFirstMaterial + i, i < c.materials ? 1 : 0);
    // Unheld materials leave the mirror, as a deletion from the server does.
    for (int i = c.materials; i < 41; ++i) M()->DeleteItem(kFirstMaterial + i);
    InventoryUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(static_cast<int>(ui->Items().size()), c.materials);
    EXPECT_EQ(ui->itemGrid->ItemTotalCount(), c.cells);
    // Cell 0 exists even when nothing is held. An empty cell is told by its null item data and its
    // hidden inner view, not by a missing cell.
    InventoryItem* first = Cell(ui, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ItemData() != nullptr, c.materials > 0);
    EXPECT_EQ(first->item->gameObject()->activeSelf(), c.materials > 0);
    // Closed and given frames to go, so the next round opens the window anew on the changed
    // mirror.
    ui->Close();
    Frame(2);
  }
}

// The mirror holds nothing here, so cell 0 starts as a padding cell and is filled by hand. This
// tests the cell's own rules apart from the list.
TEST_F(InventoryTest, ATapOpensInventoryModeForUsableKindsWithOrWithoutAnAction) {
  InventoryUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  InventoryItem* cell = Cell(ui, 0);
  ASSERT_NE(cell, nullptr);
  std::vector<std::pair<const VantrelPuzzle::Data::IItem*, int32_t>> used;
  auto action = [&used](const VantrelPuzzle::Data::IItem* item, int32_t n) { used.emplace_back(item, n); };
  struct Case {
    const char* what;
    std::function<void()> fill;
    bool inventoryMode;
    const VantrelPuzzle::Data::IItem* usedItem;  // what the use button hands back; none: nothing
  };
  // The cases share one cell and their order matters. The box without an action follows two fills
  // that had one, so an action left over from them would show up in used and fail that case.
  const Case cases[] = {
      {"box with an action", [&] { cell->SetItem(kBox, 4, action); }, true, Row(kBox)},
      {"explore charge with an action", [&] { cell->SetItem(kExploreCharge, 4, action); }, true, Row(kExploreCharge)},
      {"box without an action", [&] { cell->SetItem(Row(kBox), 4); }, true, nullptr},
      {"food after a box keeps no action", [&] { cell->SetItem(kFood, 4, action); }, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    used.clear();
    c.fill();
    cell->ShowItemInfo();
    Frame(2);
    ItemInfoUI* info = UI()->GetUI<ItemInfoUI>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Shown(info->goUsedBtn), c.inventoryMode);
    if (c.inventoryMode) {
      info->OnClickUsedItem();
      Frame(2);
      // The cell holds 4 but the action receives 1: the info window passes on its own chosen
      // count, not the amount held.
      if (c.usedItem)
        EXPECT_EQ(used, (decltype(used){{c.usedItem, 1}}));
      else
        EXPECT_TRUE(used.empty());
    }
    // Looked up again instead of reusing info, because the use button may already have closed the
    // window and left that pointer stale.
    if (ItemInfoUI* still = UI()->GetUI<ItemInfoUI>()) still->Close();
    Frame(2);
  }
  // The earlier fills must not linger: after SetEmpty a tap has no item to describe, so no info
  // window may appear.
  cell->SetEmpty();
  cell->ShowItemInfo();
  Frame(2);
  EXPECT_EQ(UI()->GetUI<ItemInfoUI>(), nullptr) << "an empty cell opens nothing";
}

TEST_F(InventoryTest, TheAsyncFillShowsTheItemOnceLoadedAndNeverDrawsAMountThePlainFillDrawsAny) {
  InventoryUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  InventoryItem* cell = Cell(ui, 0);
  ASSERT_NE(cell, nullptr);
  // Item data, amount and visibility are checked before any frame runs, so the fill has to set
  // them at once. Only what the inner view draws may wait for loading, and that is checked after
  // the frames.
  Engine::Task<> food = cell->SetItemAsync(Row(kFood), 12);
  EXPECT_EQ(cell->ItemData(), Row(kFood));
  EXPECT_EQ(cell->Amount(), 12);
  EXPECT_TRUE(cell->item->gameObject()->activeSelf());
  Frame(4);
  EXPECT_TRUE(food.IsCompletedSuccessfully());
  EXPECT_EQ(cell->item->ItemData(), Row(kFood));
  EXPECT_EQ(cell->item->count->text(), "12");

  // No frame runs between the call and the check, so the task has to be complete when it is
  // returned. The cell still records the mount as its data although it hides the view.
  Engine::Task<> mount = cell->SetItemAsync(Row(kMount), 1);
  EXPECT_TRUE(mount.IsCompletedSuccessfully()) << "a mount ends the fill at once";
  EXPECT_EQ(cell->ItemData(), Row(kMount));
  EXPECT_FALSE(cell->item->gameObject()->activeSelf());
  EXPECT_EQ(cell->item->ItemData(), Row(kFood)) << "the hidden view is not given the mount";

  cell->SetItem(Row(kMount), 1);
  EXPECT_TRUE(cell->item->gameObject()->activeSelf()) << "the plain fill draws any item it is given";
  EXPECT_EQ(cell->item->ItemData(), Row(kMount));
}

TEST_F(InventoryTest, UsingABoxShowsItsRewardsRebuildsTheListFromTheTopAndLetsTheMirrorGo) {
  // With the box this makes 42 items, enough rows for the grid to be scrolled away from the top.
  for (int i = 0; i < 41; ++i) Own(kFirstMaterial + i, 1);
  Own(kBox, 2);
  StartServer();
  ConnectGame();
  std::vector<int64_t> asked;
  // The count notification goes out ahead of the answer on purpose of the check: the answer ends
  // the window's mirror subscription, so a notification sent after it would no longer rebuild the
  // list.
  server->SetAnswer(static_cast<int>(PellowShare::Packet::CGPacketId::CG_UseItemReqPacketId),
                    [&asked](const PellowBase::PacketBase& request) {
                      std::vector<PacketPtr> out;
                      const auto* req = dynamic_cast<const CG::CGUseItemReqPacket*>(&request);
                      // A request of another type gets an empty list, meaning nothing is sent
                      // back.
                      if (!req) return out;
                      asked.push_back(req->ItemTableId);
                      asked.push_back(req->ItemAmount);
                      auto notify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
                      PellowBase::Item box;
                      box.TableId = kBox;
                      // The box record goes to 0 and is not deleted, as two of two are used. That
                      // is why it is still at the front of the list afterwards.
                      box.Amount = 0;
                      notify->Item = box;
                      out.push_back(std::move(notify));
                      auto answer = std::make_unique<CG::GCUseItemAnsPacket>();
                      PellowBase::SimpleRewardItem gold;
                      gold.ItemTableId = kGold;
                      gold.ItemAmount = 30;
                      answer->RewardItems.push_back(gold);
                      out.push_back(std::move(answer));
                      return out;
                    });
  InventoryUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  ui->itemGrid->MovePanelToItemIndex(40);
  Frame(2);
  // Without this the later check for row 0 would also pass on a grid that had never moved.
  ASSERT_GT(ui->itemGrid->FirstShownRow(), 0);

  ui->SendUsedItem(Row(kBox), 2);
  // Nothing has been pumped yet, so the request is still open: one subscription is waiting and the
  // item in use is remembered.
  EXPECT_EQ(ui->PendingRefreshCount(), 1u);
  EXPECT_EQ(ui->UsedItem(), Row(kBox));
  ASSERT_TRUE(Pump([&] { return UI()->GetUI<RewardUI>() != nullptr; }));
  EXPECT_EQ(asked, (std::vector<int64_t>{kBox, 2}));
  EXPECT_EQ(UI()->GetUI<RewardUI>()->title->text(), "Got");
  EXPECT_GE(ui->RefreshCount(), 1) << "the box's count change rebuilt the list";
  EXPECT_EQ(ui->itemGrid->FirstShownRow(), 0) << "and scrolled it back to the start";
  EXPECT_EQ(ui->Items().front().tableId, kBox);
  EXPECT_EQ(ui->Items().front().amount, 0);
  EXPECT_EQ(ui->PendingRefreshCount(), 0u) << "the answer ends the mirror subscription";
  EXPECT_EQ(ui->UsedItem(), nullptr);
  // The count is taken after the answer, so any rise from here on could only come from a
  // subscription that was not let go.
  const int refreshes = ui->RefreshCount();
  Own(kBox, 5);
  EXPECT_EQ(ui->RefreshCount(), refreshes) << "a later box change no longer reaches the window";
}

// Two rounds: 7 gold opens the reward window without a toast, and an empty reward list opens no
// window but toasts the deletion message. In both the baby leaves the mirror and the pop-up
// closes.
TEST_F(MountBabyRelease, TheAnswerLetsTheBabyGoShowsItsRewardsEvenNoneAndCloses) {
  StartServer();
  ConnectGame();
  struct Case {
    const char* what;
    std::vector<int32_t> rewards;  // gold amounts
    bool rewardWindow;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {"gold", {7}, true, {}},
      {"nothing", {}, false, {VantrelPuzzle::GameItem::RewardUI::DeletedMessageKey}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shownToasts.clear();
    PellowBase::MountBabyData baby;
    baby.MountBabyId = 41;
    baby.MountBabyTableId = 30;
    // Replaces the whole list, so each round starts with exactly one baby, whatever the round
    // before left.
    M()->MountBabyTrainingDatas = {baby};
    // Set anew each round, because the script reads its rewards from the current case.
    server->SetAnswer(static_cast<int>(PellowShare::Packet::CGPacketId::CG_ReleaseTameMountBabyReqPacketId),
                      [&c](const PellowBase::PacketBase& request) {
                        std::vector<PacketPtr> out;
                        const auto* req = dynamic_cast<const CG::CGReleaseTameMountBabyReqPacket*>(&request);
                        if (!req) return out;
                        auto answer = std::make_unique<CG::GCReleaseTameMountBabyAnsPacket>();
                        // Echoes the id from the request, so the baby that is let go is the one
                        // the pop-up asked about, 41.
                        answer->MountBabyId = req->MountBabyId;
                        for (int32_t amount : c.rewards) {
                          PellowBase::SimpleRewardItem gold;
                          gold.ItemTableId = kGold;
                          gold.ItemAmount = amount;
                          answer->RewardList.push_back(gold);
                        }
                        out.push_back(std::move(answer));
                        return out;
                      });
    UI()->Show<VantrelPuzzle::Hero::MountBabyInfoPop>(
        [baby](VantrelPuzzle::Hero::MountBabyInfoPop* pop) { pop->Init(baby, true); });
    Frame(2);
    auto* pop = UI()->GetUI<VantrelPuzzle::Hero::MountBabyInfoPop>();
    ASSERT_NE(pop, nullptr);
    pop->OnClickRelease();
    // The pop-up's closing marks that the answer was handled; the frames after it give the reward
    // window time to appear.
    ASSERT_TRUE(Pump([] { return UI()->GetUI<VantrelPuzzle::Hero::MountBabyInfoPop>() == nullptr; }));
    Frame(2);
    EXPECT_TRUE(M()->MountBabyTrainingDatas.empty());
    EXPECT_EQ(UI()->GetUI<RewardUI>() != nullptr, c.rewardWindow);
    EXPECT_EQ(shownToasts, c.toasts);
    // Left open, this window would make the second round's check for no reward window fail.
    if (RewardUI* reward = UI()->GetUI<RewardUI>()) reward->Close();
    Frame(2);
  }
}

}  // namespace
