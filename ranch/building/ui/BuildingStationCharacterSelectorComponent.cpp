/*
 * Fills the mount grid from a list this component owns and hands the bound cells on to the
 * caller's callback. Init stores the filter, list and callback before the base's _Init builds from
 * them. After that, ChangeFilter refilters the model and resizes the grid, while UpdateUI redraws
 * the shown cells without changing their number.
 */
#include "ranch/building/ui/BuildingStationCharacterSelectorComponent.h"

#include <algorithm>
#include <utility>

#include "engine/core/Error.h"
#include "engine/ui/LoopGridView.h"
#include "hero/CharacterListItemDataMgr.h"
#include "hero/FilterGroupItem.h"

namespace VantrelPuzzle::Ranch::Building::UI {

void BuildingStationCharacterSelectorComponent::Init(Network::C_CharacterType characterType,
                                                     std::vector<PellowBase::MountData> mounts,
                                                     OnGetItemCallback onGetItem) {
  CharacterFilter = characterType;
  // The old model points into the old list until _Init disposes it.
  std::vector<PellowBase::MountData> old = std::exchange(_mountIds, std::move(mounts));
  _onGetItem = std::move(onGetItem);
  _Init();
}

Hero::CharacterListItemData* BuildingStationCharacterSelectorComponent::GetItemData(int64_t uid) const {
  Hero::CharacterListItemDataMgr* model = Model();
  return model ? model->GetItemDataById(uid) : nullptr;
}

// The model is filtered and sorted before the grid is resized, so the refreshed cells read the new
// order. With no filterItem assigned, a default FilterGroupData supplies the sort flags.
void BuildingStationCharacterSelectorComponent::ChangeFilter(Network::C_CharacterType characterType) {
  CharacterFilter = characterType;
  if (Hero::CharacterListItemDataMgr* model = Model()) {
    const Hero::FilterGroupData data = filterItem.IsAssigned() ? filterItem->filterData : Hero::FilterGroupData{};
    model->SetFilterInfo(characterType, data.elementType);
    model->SortViewItems(data.sortLevel, data.sortGrade, data.sortUp);
  }
  if (Engine::LoopGridView* grid = chrListView.Get()) {
    grid->SetListItemCount(GetCurrentListItemCount(), true);
    grid->RefreshAllShownItem();
  }
}

void BuildingStationCharacterSelectorComponent::UpdateUI() {
  if (Engine::LoopGridView* grid = chrListView.Get()) grid->RefreshAllShownItem();
}

// Below 25 mounts the result is a flat 25, whatever the column count. From 25 up, the last line is
// filled with blank cells: 27 mounts in 4 columns leave a rest of 3, so 27 + 4 - 3 = 28 cells.
// Without a grid, or with a column count below 1, lines is 1 and nothing is added.
int32_t BuildingStationCharacterSelectorComponent::GetCurrentListItemCount() {
  switch (CharacterFilter) {
    case Network::C_CharacterType::None:
      return MinimumCellCount;
    case Network::C_CharacterType::Mount: {
      const auto n = static_cast<int32_t>(_mountIds.size());
      if (n < MinimumCellCount) return MinimumCellCount;
      const Engine::LoopGridView* grid = chrListView.Get();
      const int32_t lines = grid ? std::max(grid->ColumnCount, 1) : 1;
      const int32_t rest = n % lines;
      return rest == 0 ? n : n + lines - rest;
    }
    default:
      throw Engine::Error("characterType: out of range (the station grid lists mounts only)");
  }
}

void BuildingStationCharacterSelectorComponent::OnGetItem(Engine::LoopGridViewItem* item, int, int, int,
                                                          Hero::CharacterListItemData* data) {
  if (_onGetItem) _onGetItem(item, data);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
