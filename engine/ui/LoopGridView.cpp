/*
 * Shows a window of cells over a larger item count, taking cell objects from per-template pools.
 * InitGridView must supply the callback first; until then a refresh leaves the grid empty. The
 * callback usually gets its cell from NewListViewItem, and the grid then records it in shown_
 * under its index. Without item sizes the window is a range of rows, rebuilt whole on each
 * refresh. With sizes it follows the content's position, and Update exchanges just the cells that
 * enter or leave.
 */
#include "engine/ui/LoopGridView.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

void LoopGridView::InitGridView(int itemTotalCount, GetItemByRowColumn onGetItemByRowColumn) {
  onGetItem_ = std::move(onGetItemByRowColumn);
  inited_ = true;
  // Templates are hidden here; NewListViewItem activates the copies it makes.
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
  if (PlacesItems()) {
    MovePanelToItemIndex(itemIndex, 0.0f);
    return;
  }
  const int columns = std::max(1, ColumnCount);
  // Item 7 with 3 columns puts row 2 at the top of the window. The upper end is not clamped: an
  // index past the last row shows nothing.
  firstShownRow_ = std::max(0, itemIndex) / columns;
  RefreshAllShownItem();
}

void LoopGridView::RefreshAllShownItem() {
  // Recycling comes first, so the callbacks below can be served from the pools instead of making
  // new copies.
  RecycleAll();
  if (!inited_ || !onGetItem_) return;
  if (PlacesItems()) {
    UpdateShownWindow();
    return;
  }
  const int columns = std::max(1, ColumnCount);
  // Rounds up to include a partly filled last row: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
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
      // Only cells the callback returned are recorded; an index answered with null has no entry.
      shown_[index] = Ref<LoopGridViewItem>(cell);
    }
  }
}

void LoopGridView::SetItemSize(int itemIndex, Vector2 size) {
  // Cells already shown are not resized or moved by this; they get the new size when they are
  // shown again, as after RefreshAllShownItem.
  if (itemIndex >= 0) itemSizes_[itemIndex] = size;
}

Vector2 LoopGridView::GetItemSize(int itemIndex) const {
  auto it = itemSizes_.find(itemIndex);
  return it == itemSizes_.end() ? ItemSize : it->second;
}

float LoopGridView::ItemOffset(int itemIndex) const {
  // Sizes are few and mostly default: the sum runs over the overrides only.
  float offset = ItemSize.y * static_cast<float>(std::max(0, itemIndex));
  // The map is ordered by index, so the loop can stop at the item itself, whose own size does not
  // count. With a default height of 40 and item 1 set to 100, item 3 starts at 3 * 40 + 60 = 180.
  for (const auto& [index, size] : itemSizes_) {
    if (index >= itemIndex) break;
    offset += size.y - ItemSize.y;
  }
  return offset;
}

float LoopGridView::ViewHeight() const {
  if (ScrollRect* scroll = scrollRect.Get()) return scroll->viewRect().height;
  if (GameObject* go = gameObject())
    if (RectTransform* own = go->rectTransform()) return own->rect().height;
  return 0.0f;
}

void LoopGridView::Place(LoopGridViewItem* item) {
  RectTransform* rt = item->gameObject()->rectTransform();
  if (!rt) return;
  const Vector2 size = GetItemSize(item->ItemIndex);
  // The anchored position is given for the item's middle, half its height past its near edge; y is
  // negative when the stack runs downward.
  const float middle = ItemOffset(item->ItemIndex) + size.y * 0.5f;
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({0.0f, arrangeType == ArrangeType::BottomToTop ? middle : -middle});
}

void LoopGridView::UpdateShownWindow() {
  if (!inited_ || !onGetItem_ || !PlacesItems()) return;
  RectTransform* c = content.Get();
  const float y = c ? c->anchoredPosition().y : 0.0f;
  // The content's start edge sits at the viewport's edge when y is 0.
  const float from = arrangeType == ArrangeType::BottomToTop ? -y : y;
  // With items 40 high, a viewport of 100 and a content offset of 50, the window is 50 to 150 and
  // items 1, 2 and 3 are wanted. Item 0 ends at 40, and item 4 starts at 160.
  const float to = from + ViewHeight();
  std::vector<int> wanted;
  for (int index = 0; index < itemTotalCount_; ++index) {
    const float begin = ItemOffset(index);
    // Stopping here relies on offsets that never decrease with the index, so item heights must not
    // be negative.
    if (begin >= to) break;
    if (begin + GetItemSize(index).y > from) wanted.push_back(index);
  }
  // Indices are gathered first because Recycle erases from shown_, which would invalidate the
  // iterator of this loop. Entries whose cell no longer exists are dropped too, so a wanted one is
  // requested again.
  std::vector<int> leaving;
  for (const auto& [index, cell] : shown_)
    if (!cell || std::find(wanted.begin(), wanted.end(), index) == wanted.end()) leaving.push_back(index);
  // Leaving cells go back to the pools before new ones are requested, so a scroll step can reuse
  // them at once.
  for (int index : leaving) Recycle(index);
  for (int index : wanted)
    if (!shown_.contains(index)) ShowIndex(index);
}

void LoopGridView::ShowIndex(int index) {
  LoopGridViewItem* cell = onGetItem_(this, index, index, 0);
  // With no entry in shown_, the index is asked for again at each window update while it stays in
  // view.
  if (!cell) return;
  cell->ItemIndex = index;
  cell->Row = index;
  cell->Column = 0;
  Place(cell);
  shown_[index] = Ref<LoopGridViewItem>(cell);
}

void LoopGridView::MovePanelToItemIndex(int itemIndex, float offset) {
  if (!PlacesItems()) {
    MovePanelToItemIndex(itemIndex);
    return;
  }
  RectTransform* c = content.Get();
  if (!c) return;
  // With no items the upper bound is 0, so the clamp keeps a valid range and yields index 0.
  const int index = std::clamp(itemIndex, 0, std::max(0, itemTotalCount_ - 1));
  // An item starting at 120 with an offset of 20 gives an edge of 100, so the item begins 20
  // inside the viewport. The sign applied below mirrors the one UpdateShownWindow uses to read the
  // position.
  const float edge = ItemOffset(index) - offset;
  const Vector2 pos = c->anchoredPosition();
  c->SetAnchoredPosition({pos.x, arrangeType == ArrangeType::BottomToTop ? -edge : edge});
  UpdateShownWindow();
}

void LoopGridView::Update() {
  if (PlacesItems()) UpdateShownWindow();
}

void LoopGridView::Recycle(int itemIndex) {
  auto it = shown_.find(itemIndex);
  if (it == shown_.end()) return;
  if (LoopGridViewItem* item = it->second.Get()) {
    // The object is deactivated and kept under its template name, so the pool can hand it only to
    // requests for that template.
    item->gameObject()->SetActive(false);
    recycled_[item->ItemPrefabName].push_back(it->second);
  }
  shown_.erase(it);
}

LoopGridViewItem* LoopGridView::NewListViewItem(const std::string& itemPrefabName) {
  auto& pool = recycled_[itemPrefabName];
  while (!pool.empty()) {
    Ref<LoopGridViewItem> cell = pool.back();
    pool.pop_back();
    // A pooled cell may have been destroyed meanwhile; such references are discarded and the next
    // one is tried. A reused cell keeps its IsInitHandlerCalled flag, so its one-time setup is not
    // repeated.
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
  // Cleared because the template may carry this component itself, with the flag already set.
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

// Points the copy at its own templates, content and viewport. The source's cells and pools are
// forgotten, so the copy cannot recycle cells it does not own, and it needs its own InitGridView
// call. Item size overrides are left as they are.
void LoopGridView::RemapReferences(const CloneMap& map) {
  for (auto& prefab : ItemPrefabList) map.Remap(prefab);
  map.Remap(content);
  map.Remap(scrollRect);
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
  // Entries are not erased while looping; the map is cleared once at the end, which also drops
  // cells that no longer exist.
  for (auto& [index, cell] : shown_) {
    LoopGridViewItem* item = cell.Get();
    if (!item) continue;
    item->gameObject()->SetActive(false);
    recycled_[item->ItemPrefabName].push_back(cell);
  }
  shown_.clear();
}

}  // namespace Engine
