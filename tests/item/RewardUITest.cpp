// The reward window's two modes, its reveal timing, toast and lock; the
// reward row and the reward grid; the recycling grid view underneath.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "data/IItem.h"
#include "engine/Time.h"
#include "engine/ui/LoopGridView.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardInfoItemGrid.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/RewardViewer.h"
#include "story/DialogueManager.h"
#include "story/DialogueManagerLock.h"

using namespace VantrelPuzzle::GameItem;
using nlohmann::json;
using VantrelPuzzle::Network::SimpleRewardItem;

namespace {

constexpr int kBoxShown = 15001;  // shows its contents (group 2)
constexpr int kBoxPlain = 15002;  // shows itself

// Builds a small set of linked tables, the window system and a sound manager, and collects toasts
// in a list. The row and grid fixtures below extend it, so a change to the tables affects their
// expected values too.
class RewardTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nCommon/ReceiveRewardTitle,Rewards,Rewards\n"
        "SystemInfo/MaxStack_Message_Deleted,Deleted,Deleted\n",
        "RewardTest.csv");
    VantrelPuzzle::UIToastMessage::ResetForTests();
    // The hook is static and captures this fixture, so TearDown has to clear it before the fixture
    // is destroyed.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { toasts.push_back(text); };
    json items = json::array();
    // Ids 101 to 106 have rows. The tests use 777 as an id without one, so it must stay out of
    // this table.
    for (int id = 101; id <= 106; ++id) items.push_back({{"Id", id}, {"Type", 1}});
    // Both boxes point at reward group 2 through Value and differ only in ShowType. That group
    // leads to package 20, which holds three of item 103 and four of item 104.
    items.push_back({{"Id", kBoxShown}, {"Type", 15}, {"Value", 2}, {"ShowType", 2}});
    items.push_back({{"Id", kBoxPlain}, {"Type", 15}, {"Value", 2}, {"ShowType", 0}});
    // Ids and counts are paired by position, so both lists need the same length. Every level made
    // here belongs to pass group 9.
    auto level = [](int id, std::vector<int> ids, std::vector<int> counts) {
      return json{{"Id", id},
                  {"PassLevelGroupId", 9},
                  {"PassLevel", id},
                  {"CashRewardItemId_array", ids},
                  {"CashRewardCount1_array", counts}};
    };
    // A group id leads to a package id, and that to the package's item rows: 2 to 20, 3 to 30 and
    // 4 to 40. Package 40 has its missing item between two good ones, so a test can see whether
    // the later entry keeps its position.
    MakeRoot({
        {"ItemTable", Rows("datas", items)},
        {"RewardInfoTable", Rows("data", json::array({{{"Id", 1}, {"RewardGroupID", 2}, {"RewardPackageID", 20}},
                                                      {{"Id", 2}, {"RewardGroupID", 3}, {"RewardPackageID", 30}},
                                                      {{"Id", 3}, {"RewardGroupID", 4}, {"RewardPackageID", 40}}}))},
        {"EquipmentTable", Rows("datas", json::array({{{"Id", 10}, {"Rarity", 2}, {"SlotType", 1}}}))},
        {"RewardPackageInfoTable", Rows("datas", json::array({{{"Id", 1},
                                                               {"RewardPackageID", 20},
                                                               {"RewardItemID", 103},
                                                               {"RewardItemCount", 3},
                                                               {"RelativeGetRate", 1}},
                                                              {{"Id", 2},
                                                               {"RewardPackageID", 20},
                                                               {"RewardItemID", 104},
                                                               {"RewardItemCount", 4},
                                                               {"RelativeGetRate", 1}},
                                                              // Item 555 has no row.
                                                              {{"Id", 4},
                                                               {"RewardPackageID", 40},
                                                               {"RewardItemID", 103},
                                                               {"RewardItemCount", 3},
                                                               {"RelativeGetRate", 1}},
                                                              {{"Id", 5},
                                                               {"RewardPackageID", 40},
                                                               {"RewardItemID", 555},
                                                               {"RewardItemCount", 5},
                                                               {"RelativeGetRate", 1}},
                                                              {{"Id", 6},
                                                               {"RewardPackageID", 40},
                                                               {"RewardItemID", 104},
                                                               {"RewardItemCount", 4},
                                                               {"RelativeGetRate", 1}},
                                                              // Equipment 99 has no row.
                                                              {{"Id", 3},
                                                               {"RewardPackageID", 30},
                                                               {"RewardItemID", 1000099},
                                                               {"RewardItemCount", 1},
                                                               {"RelativeGetRate", 1}}}))},
        {"PassLevelTable",
         Rows("datas", json::array({level(1, {105}, {100}), level(2, {106, 105}, {10, 100}), level(3, {}, {})}))},
    });
    Drovane::WindowTemplates::RegisterKind();
    Drovane::UICanvasTemplate::RegisterKind();
    RewardUI::Register();
    // The start-up puts the dialogue manager behind the reward window's lock.
    VantrelPuzzle::Dialogue::DialogueManagerLock::Install();
    Drovane::UICanvasTemplate::Build({});
    // Kept so that RewardSounds can read the list of requests the window makes.
    sound = Drovane::SoundManager::CreateInstance();
  }
  // Undoes the additions of this fixture first and leaves the base teardown for last, the reverse
  // of SetUp.
  void TearDown() override {
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    VantrelPuzzle::UIToastMessage::ResetForTests();
    DataTest::TearDown();
  }

  // Gives one entry per id in the given order, repeats included, all with the same amount.
  static std::vector<SimpleRewardItem> Rewards(std::vector<int> ids, int64_t amount = 5) {
    std::vector<SimpleRewardItem> out;
    for (int id : ids) {
      SimpleRewardItem r;
      r.ItemTableId = id;
      r.ItemAmount = amount;
      out.push_back(r);
    }
    return out;
  }
  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
  // Runs two frames between the request and the look-up so the window has time to open. The result
  // is null when no window opened, so callers assert on it before use.
  RewardUI* Show(std::vector<int> ids, const std::string* title = nullptr) {
    RewardUI::ShowReward(Rewards(ids), title);
    Frame(2);
    return UI()->GetUI<RewardUI>();
  }
  // Counts over the whole request list, so the number grows through a test and does not restart
  // with each window. A request counts only if both the sound and the cache type match.
  int RewardSounds() const {
    int n = 0;
    for (auto& r : sound->requests)
      if (r.audioEventNum == RewardUI::RewardSound && r.cacheType == Drovane::AssetCacheType::Overall) ++n;
    return n;
  }
  // Leaves out other kinds of animator call, so the lists compared by the tests hold only the
  // played states, in order.
  static std::vector<std::string> Plays(const RewardUI* window) {
    std::vector<std::string> out;
    for (auto& c : window->animator->calls())
      if (c.kind == Engine::Animator::Call::Kind::Play) out.push_back(c.name);
    return out;
  }
  // Skips empty references and inactive items, so an unused slot does not appear in the list.
  static std::vector<int> ShownIds(const std::vector<Engine::Ref<RewardItemComponentInFxEffect>>& items) {
    std::vector<int> out;
    for (auto& i : items)
      if (i && i->gameObject()->activeSelf()) out.push_back(i->ItemId());
    return out;
  }
  // Reads the scale of the animator's object, the one the pop animation works on.
  static float Scale(const RewardItemComponentInFxEffect* item) { return item->animator->transform()->localScale().x; }

  std::vector<std::string> toasts;
  Drovane::SoundManager* sound = nullptr;
};

TEST_F(RewardTest, FourOrFewerUseTheSlotsAndMoreUseCopies) {
  struct Case {
    std::vector<int> ids;
    bool longMode;
    std::vector<int> slots;
    std::vector<int> copies;
  };
  // Four entries still fit the fixed slots and the fifth switches to copies in the scroll view. In
  // each mode the other list must show nothing.
  const std::vector<Case> cases = {
      {{101}, false, {101}, {}},
      {{101, 102, 103, 104}, false, {101, 102, 103, 104}, {}},
      {{101, 101}, false, {101, 101}, {}},  // no merging
      {{101, 102, 103, 104, 105}, true, {}, {101, 102, 103, 104, 105}},
      {{101, 777, 102}, false, {101, 102}, {}},  // an id without a row is left out
  };
  for (const auto& c : cases) {
    RewardUI* window = Show(c.ids);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->IsLongMode(), c.longMode);
    EXPECT_EQ(ShownIds(window->shortModeItems), c.slots);
    EXPECT_EQ(ShownIds(window->listItems), c.copies);
    // A copy parented anywhere else would not move with the scroll view.
    for (auto& copy : window->listItems) EXPECT_EQ(copy->transform()->parent(), window->scrollView->content.Get());
    // The close gets two frames to finish, so the next case does not look up the window of this
    // one.
    window->Close();
    Frame(2);
  }
}

TEST_F(RewardTest, NothingToShowGivesTheToastAndTheCloseActionAtOnce) {
  struct Case {
    const char* name;
    std::vector<SimpleRewardItem> rewards;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"single zero", Rewards({101}, 0)},
      {"only unknown ids", Rewards({777, 2000999})},
  };
  for (const auto& c : cases) {
    toasts.clear();
    int closed = 0;
    // The action receives null because there is no window to hand over.
    RewardUI::ShowReward(c.rewards, nullptr, [&](Drovane::BaseUI* ui) {
      EXPECT_EQ(ui, nullptr);
      ++closed;
    });
    // Checked before any frame runs, which proves that the action is called inside ShowReward and
    // not later.
    EXPECT_EQ(closed, 1) << c.name;
    Frame(2);
    EXPECT_EQ(UI()->GetUI<RewardUI>(), nullptr) << c.name;
    EXPECT_EQ(toasts, std::vector<std::string>{"Deleted"}) << c.name;
  }
  toasts.clear();
  // The cast picks the overload that takes a pointer to a single reward. A null pointer and a zero
  // amount are both treated as nothing to show, one toast each, hence two in total.
  RewardUI::ShowReward(static_cast<const SimpleRewardItem*>(nullptr), nullptr);
  SimpleRewardItem zero = Rewards({101}, 0)[0];
  RewardUI::ShowReward(&zero, nullptr);
  Frame(2);
  EXPECT_EQ(UI()->GetUI<RewardUI>(), nullptr);
  EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(RewardTest, AMissingOrEmptyTitleIsTheDefaultOne) {
  const std::string empty, given = "Quest done";
  struct Case {
    const std::string* title;
    std::string shown;
  };
  // The title is passed by pointer, so null means none was given. An empty string is treated the
  // same way and does not give a blank heading.
  for (const auto& c : std::vector<Case>{{nullptr, "Rewards"}, {&empty, "Rewards"}, {&given, "Quest done"}}) {
    RewardUI* window = Show({101}, c.title);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title->text(), c.shown);
    window->Close();
    Frame(2);
  }
}

TEST_F(RewardTest, TheShortRevealTakesFourStepsWhateverTheCount) {
  RewardUI* window = Show({101, 102});
  ASSERT_NE(window, nullptr);
  // Taken after the two frames Show has already run, so the times measured below come out slightly
  // shorter than the real delays.
  const float opened = Engine::Time::time();
  // Holds the first time each effect was seen active. Once set, a slot's time is not overwritten
  // by later frames.
  std::vector<std::optional<float>> fxAt(4);
  std::vector<float> soundAt;
  for (int f = 0; f < 64 * 5; ++f) {
    Frame();
    const float t = Engine::Time::time() - opened;
    // All four slots are polled although only two have rewards, because the empty ones take part
    // in the timing as well. New sounds are stamped with the frame they were first seen in.
    for (size_t i = 0; i < 4; ++i)
      if (!fxAt[i] && window->shortModeItems[i]->fxEffect->activeSelf()) fxAt[i] = t;
    while (static_cast<int>(soundAt.size()) < RewardSounds()) soundAt.push_back(t);
  }
  // Only shown items sound; every slot, shown or not, takes its 100 ms step.
  ASSERT_EQ(soundAt.size(), 2u);
  // The effects are due at 1.0, 1.1, 1.2 and 1.3 seconds. The tolerance covers the rounding to
  // whole frames and the frames that ran before the clock was read.
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(fxAt[i].has_value()) << i;
    EXPECT_NEAR(*fxAt[i], 1.0f + 0.1f * static_cast<float>(i), 0.04f) << i;
  }
  // Both times come from the same clock, so the late start cancels out and the tolerance can be
  // tighter.
  EXPECT_NEAR(soundAt[1] - soundAt[0], 0.1f, 0.02f);
  EXPECT_EQ(Plays(window), (std::vector<std::string>{"Reward_Common_Start_Short", "Reward_Common_Idle_Short"}));
  EXPECT_FLOAT_EQ(Scale(window->shortModeItems[0].Get()), 0.0f);  // the pop animation scales it up from zero
  EXPECT_TRUE(window->shortModeItems[0]->animator->enabled());
}

TEST_F(RewardTest, TheLongRevealSoundsOncePerCopyAndGoesToTheIdleState) {
  RewardUI* window = Show({101, 102, 103, 104, 105, 106});
  ASSERT_NE(window, nullptr);
  // Long enough for all six copies to have sounded but too short for the idle state, so the first
  // check catches a window that goes idle too early. The second wait then brings the idle state.
  Frame(64 * 2);
  EXPECT_EQ(RewardSounds(), 6);
  EXPECT_EQ(Plays(window), std::vector<std::string>{"Reward_Common_Start_Long"});
  Frame(64 * 2 + 8);
  EXPECT_EQ(Plays(window), (std::vector<std::string>{"Reward_Common_Start_Long", "Reward_Common_Idle_Long"}));
  for (auto& copy : window->listItems) EXPECT_TRUE(copy->fxEffect->activeSelf());
}

TEST_F(RewardTest, ClosingMidRevealLeavesTheRestHidden) {
  RewardUI* window = Show({101, 102, 103, 104, 105});
  ASSERT_NE(window, nullptr);
  Frame(64 + 10);  // the start wait and one or two reveal steps
  // The two bounds make sure the close really falls inside the reveal. With no sound yet, or with
  // all five done, the checks after it would prove nothing about stopping.
  const int heard = RewardSounds();
  ASSERT_GE(heard, 1);
  ASSERT_LT(heard, 5);
  // Copies the list of references first, because the window and its own list may be gone after the
  // close. The guard below skips any copy that went with it.
  std::vector<Engine::Ref<RewardItemComponentInFxEffect>> copies = window->listItems;
  window->Close();
  // Waits well past the time the remaining steps would have needed. An unchanged sound count shows
  // that the reveal stopped with the window.
  Frame(64);
  EXPECT_EQ(RewardSounds(), heard);
  for (auto& copy : copies) {
    if (copy) {
      EXPECT_FALSE(copy->fxEffect->activeSelf());
    }
  }
}

TEST_F(RewardTest, EachOpenWindowHoldsOneDialogueLock) {
  auto* dialogue = VantrelPuzzle::Story::DialogueManager::Instance();
  // The test compares against the starting count, so it does not depend on whether something else
  // already holds a lock.
  const int before = dialogue->LockCount();
  RewardUI::ShowReward(Rewards({101}));
  RewardUI::ShowReward(Rewards({102}));
  Frame(2);
  // Locks are counted and not just on or off: with two windows open, closing one must not release
  // the lock of the other.
  EXPECT_EQ(dialogue->LockCount(), before + 2);
  UI()->CloseAllUI();
  Frame(2);
  EXPECT_EQ(dialogue->LockCount(), before);
}

class RewardRowTest : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    viewer = RewardViewer::Build(Engine::GameObject::CreateUI("Row"), "Viewer");
  }
  // Each copy is added once its view has loaded.
  void Await(const Engine::Task<>& task) {
    // The limit keeps a task that never completes from hanging the run. It does not fail by
    // itself, so the checks after it have to notice an unfinished load.
    for (int f = 0; f < 64 && !task.IsCompleted(); ++f) Frame();
  }
  // Reads the viewer's current copies in display order, so it also shows what is left over from an
  // earlier set.
  std::vector<int> Ids() const {
    std::vector<int> out;
    for (auto& i : viewer->_itemInstances) out.push_back(i->ItemId());
    return out;
  }
  RewardViewer* viewer = nullptr;
};

TEST_F(RewardRowTest, ShowsEachRewardAndScrollsSidewaysFromFour) {
  struct Case {
    std::vector<int> ids;
    std::vector<int> shown;
    bool horizontal;
  };
  // The cases share one viewer and their order matters: the single reward follows the four so that
  // sideways scrolling has to be switched off again. The first box is replaced by its two
  // contents, while the plain one stays a single entry.
  const std::vector<Case> cases = {
      {{101, 102, 103}, {101, 102, 103}, false},
      {{101, 102, 103, 104}, {101, 102, 103, 104}, true},
      {{101}, {101}, false},  // after four: no longer
      {{kBoxShown}, {103, 104}, false},
      {{kBoxPlain}, {kBoxPlain}, false},
      {{101, 777}, {101}, false},
  };
  for (const auto& c : cases) {
    auto set = viewer->SetRewards(Rewards(c.ids));
    Await(set);
    Frame();
    EXPECT_TRUE(set.IsCompletedSuccessfully());
    EXPECT_EQ(Ids(), c.shown);
    EXPECT_EQ(viewer->scrollRect->horizontal, c.horizontal);
  }
  // The last case shows just item 101, hence one child.
  EXPECT_EQ(viewer->scrollRect->content->transform()->childCount(), 1);  // earlier copies are gone
}

TEST_F(RewardRowTest, ASecondSetWhileTheFirstLoadsKeepsOnlyItsOwn) {
  // No frame runs between the two calls, so the second set starts while the first is still under
  // way.
  auto first = viewer->SetRewards(Rewards({101, 102, 103, 104}));
  auto second = viewer->SetRewards(Rewards({105}));
  // Both tasks are awaited, since a late copy from the first set could otherwise turn up after the
  // checks.
  Await(first);
  Await(second);
  Frame();
  EXPECT_EQ(Ids(), std::vector<int>{105});
  // The first set of four would have turned scrolling on. Its setting must not survive the second,
  // and neither may any of its copies.
  EXPECT_FALSE(viewer->scrollRect->horizontal);
  EXPECT_EQ(viewer->scrollRect->content->transform()->childCount(), 1);
}

TEST_F(RewardRowTest, CheckMarkAndViewTypeReachTheShownCopies) {
  auto set = viewer->SetRewards(Rewards({101, 102}), ItemViewType::MyItem);
  Await(set);
  // Stops here if the copies are wrong. With an empty list the loop below would pass without
  // checking anything.
  ASSERT_EQ(Ids(), (std::vector<int>{101, 102}));
  // Called after the load has finished, because the check mark is tested on copies that already
  // exist.
  viewer->CheckMarkState(true);
  for (auto& item : viewer->_itemInstances) {
    EXPECT_EQ(item->itemViewType, ItemViewType::MyItem);
    EXPECT_TRUE(item->checkMark->activeSelf());
  }
}

class RewardGridTest : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    grid = RewardInfoItemGrid::Build(Engine::GameObject::CreateUI("Popup"), "Grid");
  }
  // Reads what the grid shows and not the data it was given, so an entry without a cell is missing
  // from the result. It also checks on every cell that the init handler ran and that it came from
  // the right template.
  std::vector<std::pair<int, int64_t>> Cells() const {
    std::vector<std::pair<int, int64_t>> out;
    for (auto* cell : grid->loopGridView->ShownItems()) {
      auto* view = cell->gameObject()->GetComponent<RewardItemComponent>();
      EXPECT_TRUE(cell->IsInitHandlerCalled);
      EXPECT_EQ(cell->ItemPrefabName, "RewardItem");
      out.emplace_back(view->ItemId(), view->Amount());
    }
    return out;
  }
  RewardInfoItemGrid* grid = nullptr;
};

TEST_F(RewardGridTest, CellsShowTheItemTheBoxOrThePassSums) {
  using Cells = std::vector<std::pair<int, int64_t>>;
  grid->SetItemID(101, 7);
  EXPECT_EQ(this->Cells(), (Cells{{101, 7}}));
  // The grid opens this box to its contents, although the reward row shows the same box as itself.
  grid->SetItemID(kBoxPlain, 1);
  EXPECT_EQ(this->Cells(), (Cells{{103, 3}, {104, 4}}));
  // Sums the rewards over all levels of the pass: item 105 appears in levels 1 and 2 with 100
  // each, giving 200, and item 106 once with 10. Level 3 has empty lists and adds nothing.
  grid->SetSeasonPassRewardItem(9);
  EXPECT_EQ(this->Cells(), (Cells{{105, 200}, {106, 10}}));
  grid->SetItemID(777, 1);
  EXPECT_EQ(this->Cells(), Cells{});
  EXPECT_EQ(grid->loopGridView->ItemTotalCount(), 1) << "the id without a row keeps its place";
  // Two cells were the most ever shown at once.
  EXPECT_EQ(grid->loopGridView->CreatedItemCount(), 2);
}

TEST_F(RewardGridTest, AGroupWhoseLookUpRaisesPassesTheErrorToTheCaller) {
  // Group 3 leads to a package whose only entry is equipment without a row, and that look-up
  // raises. The call after it shows that the grid still works once the error has been passed on.
  EXPECT_ANY_THROW(grid->SetRewardGroupID(3));
  grid->SetRewardGroupID(2);
  EXPECT_EQ(this->Cells(), (std::vector<std::pair<int, int64_t>>{{103, 3}, {104, 4}}));
}

// An entry without a row keeps its place in the grid and gives no cell.
TEST_F(RewardGridTest, AnEntryWithoutARowKeepsItsPlaceAndShowsNoCell) {
  // Group 4 has items 103, 555 and 104. Index 1 stays empty, and 104 keeps index 2 and column 2
  // without moving up to close the gap.
  grid->SetRewardGroupID(4);
  EXPECT_EQ(grid->loopGridView->ItemTotalCount(), 3);
  EXPECT_EQ(this->Cells(), (std::vector<std::pair<int, int64_t>>{{103, 3}, {104, 4}}));
  // Stops the test on a null cell, since the next line reads through the pointer.
  ASSERT_NE(grid->loopGridView->GetShownItemByItemIndex(2), nullptr);
  EXPECT_EQ(grid->loopGridView->GetShownItemByItemIndex(2)->Column, 2);
}

// Runs without a fixture, so it resets the world itself at both ends.
TEST(LoopGridView, ShowsOnlyTheWindowOfRowsAndReusesCells) {
  Engine::World::Reset();
  auto* go = Engine::GameObject::CreateUI("Grid");
  auto* grid = go->AddComponent<Engine::LoopGridView>();
  auto* cellTemplate = Engine::GameObject::CreateUI("Cell");
  cellTemplate->transform()->SetParent(go->transform(), false);
  // Cells are requested by the name of the template, so "Cell" here has to match the name passed
  // to NewListViewItem.
  grid->ItemPrefabList.emplace_back(cellTemplate);
  // Three columns and two shown rows give a window of six cells. Ten items fill four rows, the
  // last one with a single item.
  grid->ColumnCount = 3;
  grid->ShownRowCount = 2;
  std::vector<int> asked;
  grid->InitGridView(10, [&](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
    asked.push_back(index);
    // Returning null for index 4 leaves its place empty, so six indexes are asked for but only
    // five cells are shown.
    return index == 4 ? nullptr : g->NewListViewItem("Cell");
  });
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(grid->ShownItems().size(), 5u);
  // The template is in the grid's own hierarchy and has to be hidden, or it would appear as an
  // extra cell.
  EXPECT_FALSE(cellTemplate->activeSelf());
  // Cleared so that the next check sees only the indexes requested by the move.
  asked.clear();
  // Index 7 lies in row 2 (7 / 3), so the window covers rows 2 and 3. Row 3 holds only index 9,
  // which is why four indexes are asked for and not six.
  grid->MovePanelToItemIndex(7);
  EXPECT_EQ(asked, (std::vector<int>{6, 7, 8, 9}));
  EXPECT_EQ(grid->GetShownItemByItemIndex(9)->Row, 3);
  EXPECT_EQ(grid->GetShownItemByItemIndex(9)->Column, 0);
  // The first window made five cells and the second needs four, so the move can be served from the
  // existing ones without creating more.
  EXPECT_EQ(grid->CreatedItemCount(), 5);
  // An unknown template name gives null and does not raise an error.
  EXPECT_EQ(grid->NewListViewItem("Missing"), nullptr);
  Engine::World::Reset();
}

}  // namespace
