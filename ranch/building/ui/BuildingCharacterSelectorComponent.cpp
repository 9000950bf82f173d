/*
 * Feeds a grid from a filtered and sorted model, while subclasses supply the records, the cell
 * count and the cell contents. _Init builds the model and connects the filter and the grid. From
 * then on a filter change leads to GridListItemSort, which reorders the model and redraws the
 * shown cells, and the grid fetches its cells through OnGetGridListItem.
 */
#include "ranch/building/ui/BuildingCharacterSelectorComponent.h"

#include "engine/CloneMap.h"
#include "engine/ui/LoopGridView.h"
#include "hero/CharacterListItemDataMgr.h"
#include "hero/FilterGroupItem.h"

namespace VantrelPuzzle::Ranch::Building::UI {

// Defined here because the unique_ptr member needs the complete CharacterListItemDataMgr type,
// which the header only forward declares.
BuildingCharacterSelectorComponent::BuildingCharacterSelectorComponent() = default;

// The model and both init flags keep their defaults, so the copy's first _Init calls InitGridView
// with a callback bound to the copy.
BuildingCharacterSelectorComponent::BuildingCharacterSelectorComponent(const BuildingCharacterSelectorComponent& other)
    : VantrelBehaviour(other),
      filterItem(other.filterItem),
      CharacterFilter(other.CharacterFilter),
      characterListItemName(other.characterListItemName),
      chrListView(other.chrListView) {}

BuildingCharacterSelectorComponent::~BuildingCharacterSelectorComponent() { _DisposeModel(); }

// May run twice, from OnDestroy and then the destructor: after the reset the pointer is null and
// Dispose is skipped.
void BuildingCharacterSelectorComponent::_DisposeModel() {
  if (_characterListDataMgr) _characterListDataMgr->Dispose();
  _characterListDataMgr.reset();
}

void BuildingCharacterSelectorComponent::_Init() {
  // Stays false during set-up, so a filter event raised meanwhile returns early from
  // GridListItemSort.
  _isInit = false;
  if (Hero::FilterGroupItem* filter = filterItem.Get()) {
    filter->SetInit();
    Engine::Ref<BuildingCharacterSelectorComponent> self(this);
    filter->CallBackEvent = [self](const Hero::FilterGroupData& data) {
      if (BuildingCharacterSelectorComponent* me = self.Get()) me->_GridListItemSortEvent(data);
    };
    _GridListItemSortEvent(filter->filterData);
  }
  // A second init must not leave the old model listening.
  _DisposeModel();
  _characterListDataMgr = std::make_unique<Hero::CharacterListItemDataMgr>();
  _characterListDataMgr->Init(GetMountIds(), 0);
  _characterListDataMgr->SetFilterInfo(CharacterFilter, PellowBase::CharacterElementType::ALL);
  if (Engine::LoopGridView* grid = chrListView.Get()) {
    // InitGridView runs once per component. A later _Init passes the new count and redraws; the
    // first callback still serves, because it reaches the current model through the component.
    if (_gridInit) {
      grid->SetListItemCount(GetCurrentListItemCount(), true);
      grid->RefreshAllShownItem();
    } else {
      _gridInit = true;
      Engine::Ref<BuildingCharacterSelectorComponent> self(this);
      grid->InitGridView(GetCurrentListItemCount(), [self](Engine::LoopGridView* g, int index, int row, int column) {
        BuildingCharacterSelectorComponent* me = self.Get();
        return me ? me->OnGetGridListItem(g, index, row, column) : nullptr;
      });
    }
  }
  _isInit = true;
}

Engine::LoopGridViewItem* BuildingCharacterSelectorComponent::OnGetGridListItem(Engine::LoopGridView* gridView,
                                                                                int itemIndex, int row, int column) {
  if (!_characterListDataMgr || !gridView) return nullptr;
  Hero::CharacterListItemData* data = _characterListDataMgr->GetViewItem(itemIndex);
  Engine::LoopGridViewItem* item = gridView->NewListViewItem(characterListItemName);
  if (!item) return nullptr;
  OnGetItem(item, itemIndex, row, column, data);
  return item;
}

void BuildingCharacterSelectorComponent::_GridListItemSortEvent(const Hero::FilterGroupData&) {
  if (_characterListDataMgr && chrListView.IsAssigned()) GridListItemSort();
}

void BuildingCharacterSelectorComponent::GridListItemSort() {
  Engine::LoopGridView* grid = chrListView.Get();
  Hero::FilterGroupItem* filter = filterItem.Get();
  if (!_isInit || !_characterListDataMgr || !grid) return;
  grid->MovePanelToItemIndex(0);
  // With no filter assigned, a default FilterGroupData supplies the element and the sort order.
  const Hero::FilterGroupData data = filter ? filter->filterData : Hero::FilterGroupData{};
  _characterListDataMgr->SetFilterInfo(CharacterFilter, data.elementType);
  _characterListDataMgr->SortViewItems(data.sortLevel, data.sortGrade, data.sortUp);
  grid->RefreshAllShownItem();
}

void BuildingCharacterSelectorComponent::OnDestroy() {
  _DisposeModel();
  VantrelBehaviour::OnDestroy();
}

void BuildingCharacterSelectorComponent::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(filterItem);
  map.Remap(chrListView);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
