// The building character selector over a recording subclass: nothing sorts
// before its init, riders by default, a tab change scrolls back and redraws,
// and a second init replaces the model. The station's mount grid: its size by
// filter and mount count, its cells handed out, its look-up by uid.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Error.h"
#include "engine/ui/LoopGridView.h"
#include "hero/CharacterListItemDataMgr.h"
#include "hero/FilterGroupItem.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/BuildingCharacterSelectorComponent.h"
#include "ranch/building/ui/BuildingStationCharacterSelectorComponent.h"

using namespace VantrelPuzzle::Ranch::Building::UI;
using VantrelPuzzle::Hero::FilterGroupItem;

namespace {

// Lists the test's mounts in a fixed number of cells and counts the fills.
class RecordingSelector : public BuildingCharacterSelectorComponent {
 public:
  // Stands in for a concrete selector. The base class asks it for the cell count and the mount
  // list, and hands it the cells to fill, so the tests can watch redraws without real cell
  // content.
  ENGINE_TYPE_NAME(VantrelPuzzle::Testing, RecordingSelector)
  ENGINE_COMPONENT(RecordingSelector)
  void Init() { _Init(); }
  // The count does not depend on mounts, which no test here fills, so OnGetItem is expected to run
  // even though the list is empty.
  int32_t GetCurrentListItemCount() override { return 4; }
  // Hands out the address of the member, so the list lives as long as the component and the caller
  // must not free it.
  std::vector<PellowBase::MountData>* GetMountIds() override { return &mounts; }
  void OnGetItem(Engine::LoopGridViewItem*, int, int, int, VantrelPuzzle::Hero::CharacterListItemData*) override {
    ++fills;
  }
  std::vector<PellowBase::MountData> mounts;
  int fills = 0;
};

}  // namespace

// Builds one selector with its filter group and grid, wired by hand. SetUp stops short of Init, so
// a test can look at the selector before its init as well as after it.
class CharacterSelectorTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    MakeRoot({});
    VantrelPuzzle::Network::ServerDataContainer::Instance();
    Engine::GameObject* go = Engine::GameObject::CreateUI("selector");
    selector = go->AddComponent<RecordingSelector>();
    filter = go->AddComponent<FilterGroupItem>();
    selector->filterItem = filter;
    grid = MakeGrid(go);
    selector->chrListView = grid;
    // Must match the name MakeGrid gives its template cell.
    selector->characterListItemName = "cell";
  }

  // Builds a grid under go with a template cell and a content node. Both tests share it; the
  // station test overrides the column count afterwards.
  Engine::LoopGridView* MakeGrid(Engine::GameObject* go) {
    Engine::GameObject* list = Engine::GameObject::CreateUI("grid");
    list->transform()->SetParent(go->transform(), false);
    auto* view = list->AddComponent<Engine::LoopGridView>();
    view->ColumnCount = columns;
    Engine::GameObject* cell = Engine::GameObject::CreateUI("cell");
    cell->transform()->SetParent(list->transform(), false);
    // The cell is only a template for the grid, so it is switched off and does not show up itself.
    cell->SetActive(false);
    view->ItemPrefabList.emplace_back(cell);
    Engine::GameObject* content = Engine::GameObject::CreateUI("content");
    content->transform()->SetParent(list->transform(), false);
    view->content = content->rectTransform();
    return view;
  }

  // Ids run upwards from 100, so Mounts(3) holds 100, 101 and 102, and a look-up of 7 must miss.
  // The count must not be negative, as it is cast to an unsigned size.
  static std::vector<PellowBase::MountData> Mounts(int count) {
    std::vector<PellowBase::MountData> mounts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) mounts[static_cast<size_t>(i)].Id = 100 + i;
    return mounts;
  }

  int columns = 2;
  Engine::LoopGridView* grid = nullptr;
  RecordingSelector* selector = nullptr;
  FilterGroupItem* filter = nullptr;
};

TEST_F(CharacterSelectorTest, SortsOnlyAfterInitListsRidersAndReplacesItsModel) {
  EXPECT_EQ(selector->CharacterFilter, VantrelPuzzle::Network::C_CharacterType::Rider);
  // Both the direct sort and the tab change come before Init and must leave the fill count at
  // zero.
  selector->GridListItemSort();
  filter->ChangeAtttributeTabs(PellowBase::CharacterElementType::Fire, true);
  EXPECT_FALSE(selector->IsInit());
  EXPECT_EQ(selector->fills, 0) << "nothing before the init";

  selector->Init();
  Frame();
  ASSERT_TRUE(selector->IsInit());
  // The tab was set to Fire before the init, so finding ALL here shows a real reset and not an
  // untouched default.
  EXPECT_EQ(filter->filterData.elementType, PellowBase::CharacterElementType::ALL) << "the init resets the group";
  // Kept as a baseline. Later checks ask only for growth, because the number of fills in one
  // redraw is not what matters here.
  const int drawn = selector->fills;
  EXPECT_GT(drawn, 0);

  filter->ChangeAtttributeTabs(PellowBase::CharacterElementType::Ice, true);
  Frame();
  EXPECT_GT(selector->fills, drawn) << "a tab change redraws the shown cells";

  // A second init disposes the first model (the sanitizers watch the old one).
  selector->Init();
  // Changing the tab after the replacement drives the filter path once more, so a handler still
  // tied to the first model would run here.
  filter->ChangeAtttributeTabs(PellowBase::CharacterElementType::Fire, true);
  Frame();
  EXPECT_NE(selector->Model(), nullptr);
  EXPECT_TRUE(selector->IsInit());
}

TEST_F(CharacterSelectorTest, TheStationGridSizesByFilterAndMountCountAndHandsOutItsCells) {
  using VantrelPuzzle::Network::C_CharacterType;
  Engine::GameObject* go = Engine::GameObject::CreateUI("station");
  auto* station = go->AddComponent<BuildingStationCharacterSelectorComponent>();
  station->filterItem = go->AddComponent<FilterGroupItem>();
  Engine::LoopGridView* stationGrid = MakeGrid(go);
  // Five columns make the expected sizes whole rows: 25 cells are five rows and 30 are six.
  stationGrid->ColumnCount = 5;
  station->chrListView = stationGrid;
  station->characterListItemName = "cell";

  // The grid never drops below 25 cells in these cases. Above that, the mounts round up to full
  // rows: 26 need six rows of five, hence 30, while exactly 30 add no spare row. With the filter
  // at None the 40 mounts are not counted and 25 remain.
  struct Case {
    C_CharacterType filter;
    int mounts;
    int cells;
  };
  for (const Case& c :
       {Case{C_CharacterType::None, 40, 25}, Case{C_CharacterType::Mount, 0, 25}, Case{C_CharacterType::Mount, 24, 25},
        Case{C_CharacterType::Mount, 26, 30}, Case{C_CharacterType::Mount, 30, 30}}) {
    // The same station is initialised again for each case, so a size left from the previous case
    // would be caught. No frame runs before the checks, so Init itself must set the total.
    station->Init(c.filter, Mounts(c.mounts), nullptr);
    EXPECT_EQ(station->GetCurrentListItemCount(), c.cells) << c.mounts << " mounts";
    EXPECT_EQ(stationGrid->ItemTotalCount(), c.cells) << c.mounts << " mounts";
  }
  // Sets the field directly and not through ChangeFilter, so the count call inside the check is
  // the one that throws.
  station->CharacterFilter = C_CharacterType::Rider;
  EXPECT_THROW(station->GetCurrentListItemCount(), Engine::Error) << "the station lists no riders";

  std::vector<int64_t> bound;
  // Passing Mount also replaces the Rider filter set above, under which the cell count throws.
  station->Init(C_CharacterType::Mount, Mounts(3),
                [&bound](Engine::LoopGridViewItem* cell, VantrelPuzzle::Hero::CharacterListItemData* data) {
                  EXPECT_NE(cell, nullptr);
                  // Three mounts do not fill 25 cells, so a cell may arrive with null data. It is
                  // noted as -1, which cannot clash with uids that start at 100.
                  bound.push_back(data ? data->uid() : -1);
                });
  Frame();
  ASSERT_FALSE(bound.empty());
  EXPECT_EQ(bound.front(), 100);
  ASSERT_NE(station->GetItemData(102), nullptr);
  EXPECT_EQ(station->GetItemData(102)->uid(), 102);
  EXPECT_EQ(station->GetItemData(7), nullptr);

  // Emptied so that entries found after the frame can only come from the filter change.
  bound.clear();
  station->ChangeFilter(C_CharacterType::None);
  Frame();
  EXPECT_EQ(stationGrid->ItemTotalCount(), 25);
  EXPECT_FALSE(bound.empty()) << "a filter change redraws the shown cells";
  bound.clear();
  // No frame follows, so UpdateUI must hand out the cells before it returns.
  station->UpdateUI();
  EXPECT_FALSE(bound.empty());
}
