#include "engine/ui/LoopGridView.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"

namespace Engine {

void LoopGridView::InitGridView(int itemTotalCount, GetItemByRowColumn onGetItemByRowColumn) {
  onGetItem_ = std::move(onGetItemByRowColumn);
  inited_ = true;
  for (const auto& prefab : ItemPrefabList)
    if (GameObject* go = prefab.Get()) go->SetActive(false);
  SetListItemCount(itemTotalCount, true);
}

void LoopGridView::SetListItemCount(int itemCount, bool resetPos) {
  itemTotalCount_ = std::max(0, itemCount);
  if (resetPos) firstShownRow_ = 0;
  RefreshAllShownItem();
}

void LoopGridView::MovePanelToItemIndex(int itemIndex) {
  const int columns = std::max(1, ColumnCount);
  firstShownRow_ = std::max(0, itemIndex) / columns;
  RefreshAllShownItem();
}

void LoopGridView::RefreshAllShownItem() {
  RecycleAll();
  if (!inited_ || !onGetItem_) return;
  const int columns = std::max(1, ColumnCount);
  const int rows = (itemTotalCount_ + columns - 1) / columns;
  const int lastRow = ShownRowCount > 0 ? std::min(rows, firstShownRow_ + ShownRowCount) : rows;
  for (int row = firstShownRow_; row < lastRow; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int index = row * columns + column;
      if (index >= itemTotalCount_) break;
      LoopGridViewItem* cell = onGetItem_(this, index, row, column);
      if (!cell) continue;
      cell->ItemIndex = index;
      cell->Row = row;
      cell->Column = column;
      shown_[index] = Ref<LoopGridViewItem>(cell);
    }
  }
}

LoopGridViewItem* LoopGridView::NewListViewItem(const std::string& itemPrefabName) {
  auto& pool = recycled_[itemPrefabName];
  while (!pool.empty()) {
    Ref<LoopGridViewItem> cell = pool.back();
    pool.pop_back();
    if (LoopGridViewItem* item = cell.Get()) {
      item->gameObject()->SetActive(true);
      return item;
    }
  }
  GameObject* prefab = Prefab(itemPrefabName);
  if (!prefab) {
    Log::Error("ui: grid view " + (gameObject() ? gameObject()->name() : std::string()) + " has no cell template \"" +
               itemPrefabName + "\"");
    return nullptr;
  }
  GameObject* copy = GameObject::Instantiate(prefab, ContentTransform(), false);
  copy->SetActive(true);
  auto* item = copy->GetComponent<LoopGridViewItem>();
  if (!item) item = copy->AddComponent<LoopGridViewItem>();
  item->ItemPrefabName = itemPrefabName;
  item->IsInitHandlerCalled = false;
  ++createdCount_;
  return item;
}

std::vector<LoopGridViewItem*> LoopGridView::ShownItems() const {
  std::vector<LoopGridViewItem*> out;
  for (const auto& [index, cell] : shown_)
    if (LoopGridViewItem* item = cell.Get()) out.push_back(item);
  return out;
}

LoopGridViewItem* LoopGridView::GetShownItemByItemIndex(int itemIndex) const {
  auto it = shown_.find(itemIndex);
  return it == shown_.end() ? nullptr : it->second.Get();
}

void LoopGridView::RemapReferences(const CloneMap& map) {
  for (auto& prefab : ItemPrefabList) map.Remap(prefab);
  map.Remap(content);
  // A copy starts with no cells of its own.
  onGetItem_ = nullptr;
  inited_ = false;
  itemTotalCount_ = 0;
  firstShownRow_ = 0;
  createdCount_ = 0;
  shown_.clear();
  recycled_.clear();
}

GameObject* LoopGridView::Prefab(const std::string& name) const {
  for (const auto& prefab : ItemPrefabList)
    if (GameObject* go = prefab.Get(); go && go->name() == name) return go;
  return nullptr;
}

Transform* LoopGridView::ContentTransform() {
  if (RectTransform* c = content.Get()) return c;
  return gameObject() ? gameObject()->transform() : nullptr;
}

void LoopGridView::RecycleAll() {
  for (auto& [index, cell] : shown_) {
    LoopGridViewItem* item = cell.Get();
    if (!item) continue;
    item->gameObject()->SetActive(false);
    recycled_[item->ItemPrefabName].push_back(cell);
  }
  shown_.clear();
}

}  // namespace Engine
