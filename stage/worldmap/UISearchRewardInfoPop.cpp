/*
 * Fills a window with two grids: the search maps, and the capture-mission rewards per search level
 * of the selected map. Init gathers the maps and which of them are open, draws the map grid and
 * selects the first map. _OnMapSelect then loads that map's level rows and a copy of its reward
 * record, and only after that draws the reward grid, because _RewardCell reads both. Both grids
 * ask for cells through callbacks that may run long after the call that set them up, so the lists
 * they index must stay in step with the counts given to the grids.
 */
#include "stage/worldmap/UISearchRewardInfoPop.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataTable.h"
#include "data/SearchTables.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/GameObjectSelector.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/ItemComponent.h"
#include "hero/HeroWidgets.h"
#include "hero/collection/UIVantrelDexMountHabitat.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Stage {

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (Engine::GameObject* o = go.Get()) o->SetActive(shown);
}

// Open when the stage that opens search level 1 of one of the map's group rows is cleared.
bool MapOpen(const Data::DataTable& tables, const Network::ServerDataContainer* mirror,
             const Data::SearchMapData& map) {
  // Without the mirror or either table the map counts as closed.
  if (!mirror || !tables.searchGroupTable || !tables.searchLevelTable) return false;
  const auto* rows = tables.searchGroupTable->GetMapDatas(map.SearchGroupId);
  if (!rows) return false;
  // One cleared stage is enough. If a group has two rows whose level 1 conditions are stages 3 and
  // 7, clearing only 7 opens the map. Null rows and rows without a level 1 are passed over.
  return std::any_of(rows->begin(), rows->end(), [&](const Data::SearchGroupData* group) {
    const Data::SearchLevelData* first = group ? tables.searchLevelTable->GetSearchLevelData(group->MapId, 1) : nullptr;
    return first && mirror->CheckStageClear(first->LevelUpCondition);
  });
}

}  // namespace

// Compares this cell's level with the record's RewardSearchLevel. With a current level of 3, level
// 2 turns grey, level 3 is lit and level 5 is locked; no cell gets two of these states.
void SearchAreaRewardItem::Init(const Data::SearchLevelData& searchLevelData,
                                const PellowBase::SearchCaptureMissionRewardTimeData* currentSearchRewardData) {
  if (GameItem::ComplexItemComponent* item = itemComponent.Get())
    item->SetItem(searchLevelData.CaptureMissionRewardId, searchLevelData.CaptureMissionRewardAmount);
  if (Engine::Text* t = areaLevelTxt.Get())
    t->SetText(Engine::Format::Composite("Lv.{0}", searchLevelData.SearchLevel));
  // These defaults stand when there is no record: each cell is locked, and none is lit or grey.
  bool locked = true, lit = false;
  _gray = false;
  if (currentSearchRewardData) {
    const int32_t current = currentSearchRewardData->RewardSearchLevel;
    locked = current < searchLevelData.SearchLevel;
    lit = current == searchLevelData.SearchLevel;
    _gray = searchLevelData.SearchLevel < current;
  }
  SetShown(lockObj, locked);
  SetShown(fxObj, lit);
  // Set on and off alike, because a cell drawn earlier for a passed level may now show a later
  // one.
  for (auto& effect : grayEffects)
    if (Engine::GrayOutEffect* gray = effect.Get()) gray->SetEnabled(_gray);
}

void SearchAreaRewardItem::OnClickShowItemInfo() {
  if (GameItem::ComplexItemComponent* item = itemComponent.Get()) item->ShowItemInfo(GameItem::ItemViewType::Reward);
}

SearchAreaRewardItem* SearchAreaRewardItem::Make(Engine::GameObject* go) {
  auto* cell = go->AddComponent<SearchAreaRewardItem>();
  Engine::GameObject* picture = Hero::UIChild(go, "itemComponent");
  cell->itemComponent = picture->AddComponent<GameItem::ComplexItemComponent>();
  cell->itemComponent->item = Hero::UIChild(picture, "item")->AddComponent<GameItem::ItemComponent>();
  cell->grayEffects.emplace_back(picture->AddComponent<Engine::GrayOutEffect>());
  cell->areaLevelTxt = Hero::UIChild(go, "areaLevelTxt")->AddComponent<Engine::Text>();
  cell->lockObj = Hero::UIChild(go, "lockObj");
  cell->fxObj = Hero::UIChild(go, "fxObj");
  Engine::Ref<SearchAreaRewardItem> self(cell);
  Drovane::ButtonBinding::Bind(picture->AddComponent<Engine::Button>(), "OnClickShowItemInfo", [self] {
    if (SearchAreaRewardItem* me = self.Get()) me->OnClickShowItemInfo();
  });
  return cell;
}

// Points the references of a cloned cell at the clone's own children instead of the template's. A
// new reference into the cell made in Make needs a line here as well.
void SearchAreaRewardItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemComponent);
  map.Remap(areaLevelTxt);
  map.Remap(lockObj);
  map.Remap(fxObj);
  for (auto& effect : grayEffects) map.Remap(effect);
}

Drovane::BaseUI* UISearchRewardInfoPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UISearchRewardInfoPop>();
  // Shared by both grids: a view with its scroll rect and one template cell. The cell name is also
  // the name NewListViewItem asks for later, so both must use the same constant.
  auto grid = [&](const char* name, const char* cellName, auto makeCell) {
    Engine::GameObject* g = Hero::UIChild(go, name);
    auto* view = g->AddComponent<Engine::LoopGridView>();
    view->scrollRect = g->AddComponent<Engine::ScrollRect>();
    Engine::GameObject* cell = Hero::UIChild(g, cellName);
    makeCell(cell);
    // The template is only there to be copied, so it must not show up as a cell itself.
    cell->SetActive(false);
    view->ItemPrefabList.emplace_back(cell);
    return view;
  };
  ui->searchMapGrid = grid("searchMapGrid", MapCellName, [](Engine::GameObject* cell) {
    auto* item = cell->AddComponent<Dex::HabitatSearchMapItem>();
    item->textName = Hero::UIChild(cell, "Name")->AddComponent<Engine::Text>();
    item->selectObject = Hero::UIChild(cell, "Select");
    Engine::GameObject* holder = Hero::UIChild(cell, "HabitatState");
    auto* state = holder->AddComponent<Drovane::GameObjectSelector>();
    state->selectObjects = {Hero::UIChild(holder, "On"), Hero::UIChild(holder, "Off")};
    item->habitatState = state;
    Engine::Ref<Dex::HabitatSearchMapItem> ref(item);
    Drovane::ButtonBinding::Bind(cell->AddComponent<Engine::Button>(), "ClickItem", [ref] {
      if (Dex::HabitatSearchMapItem* i = ref.Get()) i->ClickItem();
    });
  });
  ui->searchRewardGrid =
      grid("searchRewardGrid", RewardCellName, [](Engine::GameObject* cell) { SearchAreaRewardItem::Make(cell); });
  Engine::Ref<UISearchRewardInfoPop> self(ui);
  Drovane::ButtonBinding::Bind(Hero::UIChild(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UISearchRewardInfoPop* me = self.Get()) me->Close();
  });
  return ui;
}

// Can run again on the same window: lists and selection start over, while _mapGridMade and
// _rewardGridMade are left alone so that grids already set up are reused.
void UISearchRewardInfoPop::Init() {
  _searchMapDatas.clear();
  _habitatMaps.clear();
  // -1 tells _OnMapSelect that there is no earlier cell to redraw.
  _selectedSearchMapIndex = -1;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  if (tables && tables->searchMapTable)
    for (const Data::SearchMapData& map : tables->searchMapTable->datas) {
      // Points into the table's own rows, so those rows must stay in place while the window uses
      // the list.
      _searchMapDatas.push_back(&map);
      if (MapOpen(*tables, mirror, map)) _habitatMaps.push_back(map.Id);
    }
  const int count = static_cast<int>(_searchMapDatas.size());
  Engine::Ref<UISearchRewardInfoPop> self(this);
  // The open maps are collected before this call because _MapCell reads them as it draws.
  Dex::ShowSearchMapGrid(searchMapGrid.Get(), count, MaxUnscrolledMaps, _mapGridMade,
                         [self](Engine::LoopGridView* g, int index) {
                           UISearchRewardInfoPop* me = self.Get();
                           return me ? me->_MapCell(g, index) : nullptr;
                         });
  // Selecting comes after the grid is set up, so the first cell can be redrawn as selected. With
  // no maps the selection stays at -1.
  if (count > 0) _OnMapSelect(0);
}

Engine::LoopGridViewItem* UISearchRewardInfoPop::_MapCell(Engine::LoopGridView* grid, int index) {
  if (index < 0 || index >= static_cast<int>(_searchMapDatas.size())) return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(MapCellName);
  auto* cell = item ? item->gameObject()->GetComponent<Dex::HabitatSearchMapItem>() : nullptr;
  if (!cell) return item;
  // The handler is bound once per cell object. It takes the index as its argument, so it needs no
  // new binding when the cell is used for another map.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    Engine::Ref<UISearchRewardInfoPop> self(this);
    cell->InitAction([self](int i) {
      if (UISearchRewardInfoPop* me = self.Get()) me->_OnMapSelect(i);
    });
  }
  const Data::SearchMapData& map = *_searchMapDatas[static_cast<size_t>(index)];
  const bool open = std::find(_habitatMaps.begin(), _habitatMaps.end(), map.Id) != _habitatMaps.end();
  cell->SetMapData(index, map, open, index == _selectedSearchMapIndex);
  return item;
}

// Redraws one map cell in place. A map scrolled out of view has no shown item and is skipped;
// _MapCell gives it the right look when it is next drawn.
void UISearchRewardInfoPop::_RedrawMap(int index) {
  Engine::LoopGridView* grid = searchMapGrid.Get();
  Engine::LoopGridViewItem* item = grid ? grid->GetShownItemByItemIndex(index) : nullptr;
  auto* cell = item ? item->gameObject()->GetComponent<Dex::HabitatSearchMapItem>() : nullptr;
  if (!cell || index < 0 || index >= static_cast<int>(_searchMapDatas.size())) return;
  const Data::SearchMapData& map = *_searchMapDatas[static_cast<size_t>(index)];
  const bool open = std::find(_habitatMaps.begin(), _habitatMaps.end(), map.Id) != _habitatMaps.end();
  cell->SetMapData(index, map, open, index == _selectedSearchMapIndex);
}

void UISearchRewardInfoPop::_OnMapSelect(int selectedMapIndex) {
  if (selectedMapIndex < 0 || selectedMapIndex >= static_cast<int>(_searchMapDatas.size())) return;
  const int previous = _selectedSearchMapIndex;
  // Changed before the redraws, because _RedrawMap compares against it. Going from map 2 to map 5,
  // cell 2 is drawn unselected and cell 5 selected.
  _selectedSearchMapIndex = selectedMapIndex;
  if (previous >= 0) _RedrawMap(previous);
  _RedrawMap(selectedMapIndex);

  const Data::SearchMapData& map = *_searchMapDatas[static_cast<size_t>(selectedMapIndex)];
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto* levels =
      tables && tables->searchLevelTable ? tables->searchLevelTable->GetSearchLevelDatas(map.SearchGroupId) : nullptr;
  _searchLevelDatas.clear();
  if (levels) _searchLevelDatas = *levels;
  if (_searchLevelDatas.empty())
    Engine::Log::Warning("stage: search map " + std::to_string(map.Id) + " has no search level rows; no rewards shown");
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const PellowBase::SearchCaptureMissionRewardTimeData* record =
      mirror ? mirror->GetSearchCaptureMissionRewardData(map.Id) : nullptr;
  // Without a record the copy keeps the previous map's values, so it must be read through
  // CurrentRecord, which gives null in that case.
  _hasRecord = record != nullptr;
  if (record) _currentSearchCaptureMissionRewardTimeData = *record;

  Engine::LoopGridView* grid = searchRewardGrid.Get();
  if (!grid) return;
  const int count = static_cast<int>(_searchLevelDatas.size());
  // The grid is set up on the first selection only; later ones change the count and redraw.
  if (!_rewardGridMade) {
    _rewardGridMade = true;
    Engine::Ref<UISearchRewardInfoPop> self(this);
    grid->InitGridView(count, [self](Engine::LoopGridView* g, int index, int, int) {
      UISearchRewardInfoPop* me = self.Get();
      return me ? me->_RewardCell(g, index) : nullptr;
    });
  } else {
    grid->SetListItemCount(count, true);
    // Visible cells still show the previous map's rewards, even when the new count is the same, so
    // they are drawn again.
    grid->RefreshAllShownItem();
  }
  if (record && count > 0) {
    // Levels count from 1 and cells from 0, and the clamp keeps the target inside the list. With
    // 10 rows, level 4 goes to cell 3, level 0 to cell 0 and level 12 to cell 9. This relies on
    // the rows being in level order from 1.
    const int current = std::clamp(record->RewardSearchLevel - 1, 0, count - 1);
    grid->MovePanelToItemIndex(current);
  }
}

Engine::LoopGridViewItem* UISearchRewardInfoPop::_RewardCell(Engine::LoopGridView* grid, int index) {
  // A null row is refused like an index out of range, since Init takes the row by reference.
  if (index < 0 || index >= static_cast<int>(_searchLevelDatas.size()) ||
      !_searchLevelDatas[static_cast<size_t>(index)])
    return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(RewardCellName);
  auto* cell = item ? item->gameObject()->GetComponent<SearchAreaRewardItem>() : nullptr;
  if (!cell) return item;
  // No handler is bound here; Make has already bound the cell's click.
  item->IsInitHandlerCalled = true;
  cell->Init(*_searchLevelDatas[static_cast<size_t>(index)], CurrentRecord());
  return item;
}

}  // namespace VantrelPuzzle::Stage
