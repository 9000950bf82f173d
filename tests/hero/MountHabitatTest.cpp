// The mount habitat window over small search tables: which maps are marked,
// the level cells' habitat and lock states, what a tap does, and the map
// grid's scrolling.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "data/DataTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "hero/collection/UIVantrelDexMountHabitat.h"
#include "network/state/ServerDataContainer.h"

namespace {

using nlohmann::json;
using VantrelPuzzle::Dex::HabitatSearchLevelItem;
using VantrelPuzzle::Dex::HabitatSearchMapItem;
using VantrelPuzzle::Dex::UIVantrelDexMountHabitat;
using Mirror = VantrelPuzzle::Network::ServerDataContainer;

// Load has to come first in every test, since it builds the tables and the window and the number
// of maps differs by test. After that SetMountTableData chooses the mount, _OnMapSelect chooses a
// map by its index, and a Frame lets the cells catch up before they are read.
class MountHabitatTest : public DataTest {
 protected:
  // Maps 1..mapCount; map i's group rows carry the group id 100 + i, so a
  // look-up by the map's id instead finds nothing. Mount 20 lives on map 2
  // at level 2 (open once stage 7 is cleared) and level 3 (no level row).
  void Load(int mapCount) {
    json maps = json::array();
    for (int i = 1; i <= mapCount; ++i)
      maps.push_back({{"Id", i}, {"Name", "map" + std::to_string(i)}, {"SearchGroupId", 100 + i}});
    // Rows 3 and 4 name the same map, level and mount, so a list built without dropping repeats
    // would hold map 2 more than once. Level 1 belongs to mount 21, which makes it a level of map
    // 2 where mount 20 does not live.
    json groups = json::array({{{"Id", 1}, {"MapId", 101}, {"SearchLevel", 1}, {"RewardMountId", 21}},
                               {{"Id", 2}, {"MapId", 102}, {"SearchLevel", 1}, {"RewardMountId", 21}},
                               {{"Id", 3}, {"MapId", 102}, {"SearchLevel", 2}, {"RewardMountId", 20}},
                               {{"Id", 4}, {"MapId", 102}, {"SearchLevel", 2}, {"RewardMountId", 20}},
                               {{"Id", 5}, {"MapId", 102}, {"SearchLevel", 3}, {"RewardMountId", 20}}});
    // These rows use the map's own id, 2, while the group rows use 102. Swapping the two keys
    // would find no rows.
    json levels = json::array({{{"MapId", 2}, {"SearchLevel", 1}, {"LevelUpCondition", 0}},
                               {{"MapId", 2}, {"SearchLevel", 2}, {"LevelUpCondition", 7}}});
    // Mount 30 exists but has no group row, which gives the second test a mount without a habitat.
    MakeRoot({{"SearchMapTable", Rows("datas", maps)},
              {"SearchGroupTable", Rows("datas", groups)},
              {"SearchLevelTable", Rows("datas", levels)},
              {"MountTable", Rows("datas", json::array({{{"Id", 20}}, {{"Id", 30}}}))}});
    mirror = Mirror::Instance();
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
    window = UIVantrelDexMountHabitat::Build(Engine::GameObject::CreateUI("UIVantrelDexMountHabitat"));
  }
  void TearDown() override {
    // The hook captures this fixture and would outlive it otherwise.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    DataTest::TearDown();
  }
  // Dereferences without a check, so the id has to be one that Load puts in the table: 20 or 30.
  static const VantrelPuzzle::Data::MountTableData& Mount(int32_t id) {
    return *VantrelPuzzle::Data::DataTable::Instance()->mountTable->FindMountData(id);
  }
  // Null before the index is shown by the grid. Indices start at 0 and map ids at 1, so index 1 is
  // map 2.
  HabitatSearchMapItem* MapCell(int index) const {
    auto* item = window->searchMapGrid->GetShownItemByItemIndex(index);
    return item ? item->gameObject()->GetComponent<HabitatSearchMapItem>() : nullptr;
  }
  // The level grid follows the selected map, so the same index means another level after
  // _OnMapSelect.
  HabitatSearchLevelItem* LevelCell(int index) const {
    auto* item = window->searchLevelGrid->GetShownItemByItemIndex(index);
    return item ? item->gameObject()->GetComponent<HabitatSearchLevelItem>() : nullptr;
  }
  static bool Selected(HabitatSearchMapItem* cell) { return cell->selectObject->activeSelf(); }

  Mirror* mirror = nullptr;
  UIVantrelDexMountHabitat* window = nullptr;
  std::vector<std::string> toasts;
};

TEST_F(MountHabitatTest, MarksTheMapsAndLevelsTheMountLivesOnAndLocksUnopenedLevels) {
  Load(3);
  window->SetMountTableData(Mount(20));
  Frame();
  EXPECT_EQ(window->HabitatMaps(), (std::vector<int32_t>{2})) << "found by the map's group id, listed once";
  ASSERT_EQ(window->searchMapGrid->ItemTotalCount(), 3);
  // State 0 marks a habitat and 1 a plain map, for the level cells below as well.
  EXPECT_EQ(MapCell(0)->habitatState->SelectedIndex, 1);
  EXPECT_EQ(MapCell(1)->habitatState->SelectedIndex, 0);
  EXPECT_TRUE(Selected(MapCell(0)));

  window->_OnMapSelect(1);
  Frame();
  EXPECT_FALSE(Selected(MapCell(0)));
  EXPECT_TRUE(Selected(MapCell(1)));
  // Group 102 has four rows but only the levels 1, 2 and 3, so there are three cells.
  ASSERT_EQ(window->searchLevelGrid->ItemTotalCount(), 3);
  struct Case {
    int cell;
    int state;
    bool locked;
  };
  // Level 1: not a habitat, no lock; level 2: stage 7 not cleared; level 3: no level row.
  for (const Case& c : {Case{0, 1, false}, Case{1, 0, true}, Case{2, 0, true}}) {
    HabitatSearchLevelItem* cell = LevelCell(c.cell);
    ASSERT_NE(cell, nullptr) << c.cell;
    EXPECT_EQ(cell->textLevel->text(), std::to_string(c.cell + 1));
    EXPECT_EQ(cell->stateSelector->SelectedIndex, c.state) << c.cell;
    EXPECT_EQ(cell->lockObject->activeSelf(), c.locked) << c.cell;
  }

  // Being no habitat and being locked give different messages, and the list comparison also fixes
  // their order and that each tap toasts once.
  LevelCell(0)->ClickItem();
  LevelCell(1)->ClickItem();
  EXPECT_EQ(toasts, (std::vector<std::string>{VantrelPuzzle::Localization::GetLocalString("Collection/NotHabitat"),
                                              VantrelPuzzle::Localization::GetLocalString("Collection/HabitatLock")}));
  // The last message is kept across taps, so the later check needs this value to tell a new
  // question from an old one.
  const std::string boxBefore = VantrelPuzzle::UIMessageBox::LastMessage();

  // Stage 7 cleared: level 2 opens and a tap asks to go there.
  PellowBase::StageData cleared;
  // Matches the LevelUpCondition of 7 on level 2 of the map.
  cleared.StageId = 7;
  cleared.StageClearCount = 1;
  mirror->UpdateStageClearData(cleared);
  // Selecting the same map again refreshes the level cells with the new clear state.
  window->_OnMapSelect(1);
  Frame();
  EXPECT_FALSE(LevelCell(1)->lockObject->activeSelf());
  // Counted after the clear: with the game's mirror subscriptions installed
  // (by an earlier test of this binary) the clear itself toasts the opened level.
  const size_t toastsBeforeTap = toasts.size();
  LevelCell(1)->ClickItem();
  EXPECT_EQ(toasts.size(), toastsBeforeTap) << "an open habitat asks, it does not toast";
  EXPECT_NE(VantrelPuzzle::UIMessageBox::LastMessage(), boxBefore);
  EXPECT_TRUE(LevelCell(2)->lockObject->activeSelf()) << "a level without its row stays locked";
}

TEST_F(MountHabitatTest, AnotherMountStartsFromAnEmptyListAndTenMapsDoNotScroll) {
  Load(10);
  window->SetMountTableData(Mount(20));
  EXPECT_EQ(window->HabitatMaps().size(), 1u);
  // Ten maps is the largest count here that stays fixed; the test below shows eleven scrolling.
  // The flags are read without a frame, so SetMountTableData has to set them itself.
  EXPECT_FALSE(window->searchMapGrid->scrollRect->horizontal);
  EXPECT_FALSE(window->searchMapGrid->scrollRect->vertical);

  // A mount found nowhere: every map unmarked, every level plain.
  window->SetMountTableData(Mount(30));
  Frame();
  // The list held map 2 for the mount before, so this fails if a new mount adds to the old list
  // instead of starting over.
  EXPECT_TRUE(window->HabitatMaps().empty());
  EXPECT_EQ(window->SelectedSearchMapIndex(), 0);
  for (int i = 0; i < 10; ++i) {
    // The grid may show fewer than ten cells at once, so an index without a cell is passed over.
    if (HabitatSearchMapItem* cell = MapCell(i)) {
      EXPECT_EQ(cell->habitatState->SelectedIndex, 1) << i;
    }
  }
  window->_OnMapSelect(1);
  Frame();
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(LevelCell(i), nullptr);
    EXPECT_FALSE(LevelCell(i)->IsHabitat());
    // Level 3 has no level row and was locked for mount 20, yet shows no lock here: the lock is
    // drawn for habitat levels only.
    EXPECT_FALSE(LevelCell(i)->lockObject->activeSelf());
  }
  LevelCell(2)->ClickItem();
  // The one toast comes from this tap; choosing mounts and maps raised none.
  EXPECT_EQ(toasts.size(), 1u);
}

// One map more than the test above, which puts the change to scrolling between 10 and 11.
TEST_F(MountHabitatTest, ElevenMapsScroll) {
  Load(11);
  window->SetMountTableData(Mount(20));
  EXPECT_TRUE(window->searchMapGrid->scrollRect->horizontal);
  EXPECT_TRUE(window->searchMapGrid->scrollRect->vertical);
}

}  // namespace
