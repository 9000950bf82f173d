/*
 * Lists the player's currencies and basic resources in a grid. SetInit picks the table rows and
 * hides the panel, Show creates the grid on first use, and the grid then asks _GetItem for each
 * cell, which OptionMyListItem fills. SetInit has to run before Show, as the grid takes its count
 * from tableitems.
 */
#include "boot/OptionMyItemsView.h"

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

using PellowBase::ItemType;

void OptionMyListItem::SetData(const Data::ItemTableData& row) {
  if (GameItem::ItemComponent* item = assetItem.Get()) item->SetItem(row.Id, -1);
  if (Engine::Text* name = itemName.Get()) name->SetText(Localization::GetLocalString(row.Name));
  // Stays 0 without server data. The count is read when the cell is filled and does not follow
  // later changes.
  int64_t owned = 0;
  if (Network::ServerDataContainer::IsAssigned())
    owned = Network::ServerDataContainer::Instance()->GetItemCount(row.Id);
  // Groups the thousands: 1234567 shows as "1,234,567" and 0 as "0".
  if (Engine::Text* count = itemCount.Get()) count->SetText(Engine::Format::CompositeInvariant("{0:#,##0}", owned));
}

void OptionMyListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemName);
  map.Remap(itemCount);
  map.Remap(assetItem);
}

void OptionMyItemsView::SetInit() {
  gameObject()->SetActive(false);
  tableitems.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (tables && tables->itemTable) {
    for (const auto& row : tables->itemTable->datas) {
      switch (row.Type) {
        case ItemType::Gold:
        case ItemType::CashDiamond:
        case ItemType::FreeDiamond:
        case ItemType::Iron:
        case ItemType::Crop:
          // Points into the table's own rows, so SetInit must run again if the tables are ever
          // replaced.
          tableitems.push_back(&row);
          break;
        default:
          break;
      }
    }
  }
  // The cells (and their icon loads) are made when the panel first shows.
  Engine::LoopGridView* list = listMyItemView.Get();
  // A grid not yet initialised gets its count from Show instead.
  if (list && list->IsInited()) list->SetListItemCount(static_cast<int>(tableitems.size()));
}

void OptionMyItemsView::Show() {
  gameObject()->SetActive(true);
  Engine::LoopGridView* list = listMyItemView.Get();
  // InitGridView runs once; later calls just show the panel.
  if (!list || list->IsInited()) return;
  // The grid keeps this callback, so it holds a Ref and returns no cell once the view is gone.
  Engine::Ref<OptionMyItemsView> self(this);
  list->InitGridView(static_cast<int>(tableitems.size()), [self](Engine::LoopGridView* grid, int index, int, int) {
    OptionMyItemsView* view = self.Get();
    return view ? view->_GetItem(grid, index) : nullptr;
  });
}

Engine::LoopGridViewItem* OptionMyItemsView::_GetItem(Engine::LoopGridView* grid, int index) {
  if (index < 0 || index >= static_cast<int>(tableitems.size())) return nullptr;
  Engine::LoopGridViewItem* cell = grid->NewListViewItem(ItemTemplateName);
  if (!cell) return nullptr;
  // Done once per cell object; a recycled cell keeps its place among its siblings.
  if (!cell->IsInitHandlerCalled) {
    cell->IsInitHandlerCalled = true;
    cell->transform()->SetAsFirstSibling();
  }
  // Filled on each request, since a recycled cell still shows its previous row.
  if (auto* entry = cell->gameObject()->GetComponent<OptionMyListItem>()) entry->SetData(*tableitems[index]);
  return cell;
}

void OptionMyItemsView::OnClose() { gameObject()->SetActive(false); }

void OptionMyItemsView::RemapReferences(const Engine::CloneMap& map) { map.Remap(listMyItemView); }

}  // namespace VantrelPuzzle::Boot
