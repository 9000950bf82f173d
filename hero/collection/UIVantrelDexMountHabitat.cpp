/*
 * Shows where a mount can be found: a grid of search maps with its habitats marked, and a second
 * grid with the search levels of the selected map. SetMountTableData collects the maps and selects
 * the first one; _OnMapSelect then loads that map's levels. The grids draw their cells through
 * callbacks that read the window's current lists, so the lists must be filled before a grid is
 * created or refreshed. A click on a map cell leads back to _OnMapSelect, while a click on an
 * unlocked habitat level offers to enter the map.
 */
#include "hero/collection/UIVantrelDexMountHabitat.h"

#include <algorithm>
#include <string>

#include "data/DataTable.h"
#include "data/MountTable.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "hero/HeroWidgets.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Dex {

namespace {

// One row that rewards the mount is enough to make a habitat. Null rows are passed over.
bool HasMount(const std::vector<const Data::SearchGroupData*>& rows, int32_t mountId) {
  return std::any_of(rows.begin(), rows.end(),
                     [mountId](const Data::SearchGroupData* r) { return r && r->RewardMountId == mountId; });
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Index 0 is the habitat state and 1 the other, matching the On and Off order in which Build lists
// the selector's objects.
void Select(const Engine::Ref<Drovane::GameObjectSelector>& selector, int index) {
  if (Drovane::GameObjectSelector* s = selector.Get()) s->Select(index);
}

}  // namespace

// Redraws the whole cell, including marks that are switched off, because a cell may have shown
// another map before. The stored index is what ClickItem reports, so it always belongs to the map
// drawn last.
void HabitatSearchMapItem::SetMapData(int mapIndex, const Data::SearchMapData& mapData, bool isHabitat,
                                      bool isSelected) {
  _mapIndex = mapIndex;
  SetText(textName, mapData.LocalizedName());
  if (Engine::GameObject* mark = selectObject.Get()) mark->SetActive(isSelected);
  Select(habitatState, isHabitat ? 0 : 1);
}

// Only reports the index. The window owns the selection and redraws the marks of the cells
// involved.
void HabitatSearchMapItem::ClickItem() {
  if (_onSearchMapSelect) _onSearchMapSelect(_mapIndex);
}

void HabitatSearchMapItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(textName);
  map.Remap(selectObject);
  map.Remap(habitatState);
}

// A level where the mount does not appear is never reported as locked; it has its own state and
// its own message. For a habitat, a missing level row or missing server data counts as locked, so
// a level opens only when the stage in LevelUpCondition is known to be cleared.
bool HabitatSearchLevelItem::IsLocked() const {
  if (!_isHabitat) return false;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::SearchLevelData* level = tables && tables->searchLevelTable
                                           ? tables->searchLevelTable->GetSearchLevelData(_searchMapId, _searchLevel)
                                           : nullptr;
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  return !level || !mirror || !mirror->CheckStageClear(level->LevelUpCondition);
}

// Init must have set the mount id before this, since the rows are compared with it. Within the
// method _isHabitat has to be settled before IsLocked is asked, because IsLocked reads it together
// with the map id and level stored at the top.
void HabitatSearchLevelItem::SetData(int32_t mapId, int32_t level,
                                     const std::vector<const Data::SearchGroupData*>& searchGroupDatas) {
  _searchMapId = mapId;
  _searchLevel = level;
  SetText(textLevel, std::to_string(level));
  _isHabitat = HasMount(searchGroupDatas, _mountId);
  Select(stateSelector, _isHabitat ? 0 : 1);
  if (Engine::GameObject* lock = lockObject.Get()) lock->SetActive(IsLocked());
}

// The habitat test comes first because IsLocked answers false for a level without the mount; in
// the other order such a level would still need its own check before the dialog.
void HabitatSearchLevelItem::ClickItem() {
  if (!_isHabitat) {
    UIToastMessage::Show(Localization::GetLocalString("Collection/NotHabitat"));
    return;
  }
  if (IsLocked()) {
    UIToastMessage::Show(Localization::GetLocalString("Collection/HabitatLock"));
    return;
  }
  // The dialog is answered later, when this cell may already show another map, so the id is copied
  // instead of being read from the cell. Only the map is passed on, not the level that was
  // clicked.
  const int32_t mapId = _searchMapId;
  UIMessageBox::ShowYesNo(
      Localization::GetLocalString("Collection/GoToHabitat"),
      [mapId] { Drovane::GameSceneShotCut::EnterSearchMap(mapId, Drovane::SceneLoadingUIType::Loading); }, {});
}

void HabitatSearchLevelItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(textLevel);
  map.Remap(stateSelector);
  map.Remap(lockObject);
}

// Takes only the id from the row, so the caller's row need not outlive the call. The map list, by
// contrast, points straight into the search map table, whose rows must stay in place while the
// window uses them.
void UIVantrelDexMountHabitat::SetMountTableData(const Data::MountTableData& mountTableData) {
  _mountId = mountTableData.Id;
  // Opened again for another mount: the list starts empty.
  _habitatMaps.clear();
  _searchMapDatas.clear();
  // -1 means no map is selected. It keeps _OnMapSelect from redrawing an old selection that
  // belonged to the previous mount.
  _selectedSearchMapIndex = -1;
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (tables && tables->searchMapTable) {
    for (const Data::SearchMapData& map : tables->searchMapTable->datas) {
      // Maps without the mount are listed too and merely drawn in the other state. _habitatMaps
      // records the ids of the habitats, without repeats.
      _searchMapDatas.push_back(&map);
      const auto* rows = tables->searchGroupTable ? tables->searchGroupTable->GetMapDatas(map.SearchGroupId) : nullptr;
      if (rows && HasMount(*rows, _mountId) &&
          std::find(_habitatMaps.begin(), _habitatMaps.end(), map.Id) == _habitatMaps.end())
        _habitatMaps.push_back(map.Id);
    }
  }
  const int count = static_cast<int>(_searchMapDatas.size());
  Engine::Ref<UIVantrelDexMountHabitat> self(this);
  ShowSearchMapGrid(searchMapGrid.Get(), count, MaxUnscrolledMaps, _mapGridMade,
                    [self](Engine::LoopGridView* g, int index) {
                      UIVantrelDexMountHabitat* me = self.Get();
                      return me ? me->_MapCell(g, index) : nullptr;
                    });
  // The grid is drawn once without a selection, and this call then marks cell 0 and fills the
  // level grid. With no maps there is nothing to select.
  if (count > 0) _OnMapSelect(0);
}

// Creates the grid on the first call and refreshes it on later ones; the caller keeps made between
// calls. The cell callback of the first call stays in use and later ones are ignored, so it must
// read its data when it runs and not capture it. Scrolling starts above the limit: with
// maxUnscrolled at 6, six maps stand still and seven scroll.
void ShowSearchMapGrid(Engine::LoopGridView* grid, int count, int maxUnscrolled, bool& made,
                       std::function<Engine::LoopGridViewItem*(Engine::LoopGridView*, int)> cell) {
  if (!grid) return;
  if (Engine::ScrollRect* scroll = grid->scrollRect.Get()) {
    scroll->horizontal = count > maxUnscrolled;
    scroll->vertical = count > maxUnscrolled;
  }
  if (made) {
    grid->SetListItemCount(count, true);
    grid->RefreshAllShownItem();
    return;
  }
  made = true;
  grid->InitGridView(count, [cell = std::move(cell)](Engine::LoopGridView* g, int index, int, int) {
    return cell(g, index);
  });
}

// Called by the grid whenever it needs the cell for an index. An index outside the map list gets
// no cell, and an item without the expected component is returned undrawn.
Engine::LoopGridViewItem* UIVantrelDexMountHabitat::_MapCell(Engine::LoopGridView* grid, int index) {
  if (index < 0 || index >= static_cast<int>(_searchMapDatas.size())) return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(MapCellName);
  auto* cell = item ? item->gameObject()->GetComponent<HabitatSearchMapItem>() : nullptr;
  if (!cell) return item;
  // Grid items are reused, so the click action is attached once per item and marked by this flag.
  // It receives the index at the click, which lets it stay valid when the item later shows another
  // map.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    Engine::Ref<UIVantrelDexMountHabitat> self(this);
    cell->InitAction([self](int i) {
      if (UIVantrelDexMountHabitat* me = self.Get()) me->_OnMapSelect(i);
    });
  }
  const Data::SearchMapData& map = *_searchMapDatas[static_cast<size_t>(index)];
  const bool habitat = std::find(_habitatMaps.begin(), _habitatMaps.end(), map.Id) != _habitatMaps.end();
  cell->SetMapData(index, map, habitat, index == _selectedSearchMapIndex);
  return item;
}

// Updates a single cell in place, without refreshing the grid. If the grid has no shown item for
// the index, nothing is done; _MapCell reads the same selection and draws the mark correctly when
// the cell is next needed.
void UIVantrelDexMountHabitat::_RedrawMap(int index) {
  Engine::LoopGridView* grid = searchMapGrid.Get();
  Engine::LoopGridViewItem* item = grid ? grid->GetShownItemByItemIndex(index) : nullptr;
  auto* cell = item ? item->gameObject()->GetComponent<HabitatSearchMapItem>() : nullptr;
  if (!cell || index < 0 || index >= static_cast<int>(_searchMapDatas.size())) return;
  const Data::SearchMapData& map = *_searchMapDatas[static_cast<size_t>(index)];
  const bool habitat = std::find(_habitatMaps.begin(), _habitatMaps.end(), map.Id) != _habitatMaps.end();
  cell->SetMapData(index, map, habitat, index == _selectedSearchMapIndex);
}

// Moves the selection and loads the levels of the new map. The index changes before the redraws
// because they compare against it: going from map 2 to map 5, cell 2 is redrawn without its mark
// and cell 5 with it.
void UIVantrelDexMountHabitat::_OnMapSelect(int selectedMapIndex) {
  if (selectedMapIndex < 0 || selectedMapIndex >= static_cast<int>(_searchMapDatas.size())) return;
  const int previous = _selectedSearchMapIndex;
  _selectedSearchMapIndex = selectedMapIndex;
  if (previous >= 0) _RedrawMap(previous);
  _RedrawMap(selectedMapIndex);

  const Data::SearchMapData& map = *_searchMapDatas[static_cast<size_t>(selectedMapIndex)];
  SetText(textSearchLevelSubTitle, Localization::GetLocalString("Collection/HabitatSearchLevel", map.LocalizedName()));
  // Cleared even when the new map has no levels, so that the grid shrinks to zero cells instead of
  // keeping those of the last map.
  _searchLevelDatas.clear();
  _levels.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto* levels =
      tables && tables->searchGroupTable ? tables->searchGroupTable->GetSearchLevelData(map.SearchGroupId) : nullptr;
  if (levels) {
    _searchLevelDatas = *levels;
    for (const auto& [level, rows] : *levels) _levels.push_back(level);
  }
  Engine::LoopGridView* grid = searchLevelGrid.Get();
  if (!grid) return;
  const int count = static_cast<int>(_levels.size());
  // The grid is initialised once. Later selections only change the count and redraw, and the
  // callback finds the new levels because it goes through the window.
  if (!_levelGridMade) {
    _levelGridMade = true;
    Engine::Ref<UIVantrelDexMountHabitat> self(this);
    grid->InitGridView(count, [self](Engine::LoopGridView* g, int index, int, int) {
      UIVantrelDexMountHabitat* me = self.Get();
      return me ? me->_LevelCell(g, index) : nullptr;
    });
  } else {
    grid->SetListItemCount(count, true);
    grid->RefreshAllShownItem();
  }
}

Engine::LoopGridViewItem* UIVantrelDexMountHabitat::_LevelCell(Engine::LoopGridView* grid, int index) {
  // Cell i shows search level i + 1; a level without rows has no cell.
  auto rows = _searchLevelDatas.find(index + 1);
  if (index < 0 || rows == _searchLevelDatas.end() || _selectedSearchMapIndex < 0) return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(LevelCellName);
  auto* cell = item ? item->gameObject()->GetComponent<HabitatSearchLevelItem>() : nullptr;
  if (!cell) return item;
  if (!item->IsInitHandlerCalled) item->IsInitHandlerCalled = true;
  // Repeated at each draw, not once per item, because a reused cell may still carry the mount of
  // an earlier opening. It precedes SetData, which compares the rows with this id.
  cell->Init(_mountId);
  cell->SetData(_searchMapDatas[static_cast<size_t>(_selectedSearchMapIndex)]->Id, index + 1, rows->second);
  return item;
}

// Assembles the window in code: a subtitle, the two grids with one template cell apiece, and the
// close button.
UIVantrelDexMountHabitat* UIVantrelDexMountHabitat::Build(Engine::GameObject* go) {
  auto* ui = go->AddComponent<UIVantrelDexMountHabitat>();
  ui->textSearchLevelSubTitle = Hero::UIChild(go, "SubTitle")->AddComponent<Engine::Text>();
  // The template cell is completed by makeCell, switched off so that it does not appear itself,
  // and registered with the grid. Its name is the one _MapCell and _LevelCell pass to
  // NewListViewItem, so both places must use the same constant.
  auto grid = [&](const char* name, const char* cellName, auto makeCell) {
    Engine::GameObject* g = Hero::UIChild(go, name);
    auto* view = g->AddComponent<Engine::LoopGridView>();
    view->scrollRect = g->AddComponent<Engine::ScrollRect>();
    Engine::GameObject* cell = Hero::UIChild(g, cellName);
    makeCell(cell);
    cell->SetActive(false);
    view->ItemPrefabList.emplace_back(cell);
    return view;
  };
  auto selector = [](Engine::GameObject* parent, const char* name) {
    Engine::GameObject* holder = Hero::UIChild(parent, name);
    auto* s = holder->AddComponent<Drovane::GameObjectSelector>();
    // The order matters: Select is called with 0 for a habitat and 1 otherwise, so On must come
    // first.
    s->selectObjects = {Hero::UIChild(holder, "On"), Hero::UIChild(holder, "Off")};
    return s;
  };
  ui->searchMapGrid = grid("SearchMapGrid", MapCellName, [&](Engine::GameObject* cell) {
    auto* item = cell->AddComponent<HabitatSearchMapItem>();
    item->textName = Hero::UIChild(cell, "Name")->AddComponent<Engine::Text>();
    item->selectObject = Hero::UIChild(cell, "Select");
    item->habitatState = selector(cell, "HabitatState");
    Engine::Ref<HabitatSearchMapItem> ref(item);
    Drovane::ButtonBinding::Bind(cell->AddComponent<Engine::Button>(), "ClickItem", [ref] {
      if (HabitatSearchMapItem* i = ref.Get()) i->ClickItem();
    });
  });
  ui->searchLevelGrid = grid("SearchLevelGrid", LevelCellName, [&](Engine::GameObject* cell) {
    auto* item = cell->AddComponent<HabitatSearchLevelItem>();
    item->textLevel = Hero::UIChild(cell, "Level")->AddComponent<Engine::Text>();
    item->stateSelector = selector(cell, "State");
    item->lockObject = Hero::UIChild(cell, "Lock");
    Engine::Ref<HabitatSearchLevelItem> ref(item);
    Drovane::ButtonBinding::Bind(cell->AddComponent<Engine::Button>(), "ClickItem", [ref] {
      if (HabitatSearchLevelItem* i = ref.Get()) i->ClickItem();
    });
  });
  Engine::Ref<UIVantrelDexMountHabitat> self(ui);
  Drovane::ButtonBinding::Bind(Hero::UIChild(go, "Close")->AddComponent<Engine::Button>(), "OnClose", [self] {
    if (UIVantrelDexMountHabitat* me = self.Get()) me->Close();
  });
  return ui;
}

Drovane::BaseUI* UIVantrelDexMountHabitat::Make(Engine::GameObject* go, const nlohmann::json&) { return Build(go); }

// Covers the window's own references; the cells remap theirs in their own methods.
void UIVantrelDexMountHabitat::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(searchMapGrid);
  map.Remap(searchLevelGrid);
  map.Remap(textSearchLevelSubTitle);
}

}  // namespace VantrelPuzzle::Dex
