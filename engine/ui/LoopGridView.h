#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/Vector2.h"

namespace Engine {

class LoopGridView;

// What the grid keeps on every cell it made: where the cell stands now and
// which template it was copied from. `IsInitHandlerCalled` is for the
// get-cell callback, which sets it up once per copy.
class LoopGridViewItem : public Component {
 public:
  LoopGridViewItem() = default;
  LoopGridViewItem(const LoopGridViewItem&) = default;

  std::string ItemPrefabName;
  int ItemIndex = -1;
  int Row = -1;
  int Column = -1;
  bool IsInitHandlerCalled = false;
  ENGINE_COMPONENT(LoopGridViewItem)
};

// A recycling grid as data: `ItemTotalCount` cells laid out row by row over
// `ColumnCount` columns, of which at most `ShownRowCount` rows (from
// `FirstShownRow`) exist at once. Each shown index asks the get-cell callback
// for its object; the callback takes one with NewListViewItem, which reuses
// a recycled copy of the named template before making a new one. There is no
// drag physics: the shown window is moved with MovePanelToItemIndex.
//
// With item sizes (ItemSize, SetItemSize) the grid also places its cells:
// one column, stacked by `arrangeType` from the content's edge, and the shown
// window follows the content's anchored position inside `scrollRect`'s
// viewport, every frame.
class ScrollRect;

class LoopGridView : public Component {
 public:
  // Null for an index that has no cell.
  using GetItemByRowColumn = std::function<LoopGridViewItem*(LoopGridView* grid, int itemIndex, int row, int column)>;

  LoopGridView() = default;
  LoopGridView(const LoopGridView&) = default;

  // Cell templates, found by object name; kept inactive.
  std::vector<Ref<GameObject>> ItemPrefabList;
  // Where the cells go; the grid's own object when unset.
  Ref<RectTransform> content;
  int ColumnCount = 1;
  // Rows that exist at once; below 1 means all of them.
  int ShownRowCount = 0;

  enum class ArrangeType { TopToBottom, BottomToTop };
  ArrangeType arrangeType = ArrangeType::TopToBottom;
  // Height 0: the grid places nothing.
  Vector2 ItemSize;
  // The viewport the shown window is measured against.
  Ref<ScrollRect> scrollRect;
  // Overrides ItemSize for one index.
  void SetItemSize(int itemIndex, Vector2 size);
  Vector2 GetItemSize(int itemIndex) const;
  bool PlacesItems() const { return ItemSize.y > 0.0f || !itemSizes_.empty(); }
  // Distance of the item's near edge from the content's start edge.
  float ItemOffset(int itemIndex) const;
  // Shows the placed items that overlap the viewport, keeping those already shown.
  void UpdateShownWindow();
  // Placed grids move the content so the item's near edge stands `offset` from the viewport's edge.
  void MovePanelToItemIndex(int itemIndex, float offset);
  void Update() override;

  void InitGridView(int itemTotalCount, GetItemByRowColumn onGetItemByRowColumn);
  // Refills the shown window for a new count; the window starts at row 0 when asked.
  void SetListItemCount(int itemCount, bool resetPos = true);
  // A shown copy of the template (recycled or new), active, under the content.
  // Null and a log line for a template the grid does not hold.
  LoopGridViewItem* NewListViewItem(const std::string& itemPrefabName);
  void RefreshAllShownItem();
  void MovePanelToItemIndex(int itemIndex);

  int ItemTotalCount() const { return itemTotalCount_; }
  int FirstShownRow() const { return firstShownRow_; }
  bool IsInited() const { return inited_; }
  // Shown cells in index order.
  std::vector<LoopGridViewItem*> ShownItems() const;
  // The first shown cell, in index order, for which `match(cell)` is true, or
  // null: a per-frame scan of the shown window without a copy.
  template <class Match>
  LoopGridViewItem* FindShownItem(Match&& match) const {
    for (const auto& [index, cell] : shown_)
      if (LoopGridViewItem* item = cell.Get(); item && match(item)) return item;
    return nullptr;
  }
  LoopGridViewItem* GetShownItemByItemIndex(int itemIndex) const;
  // Copies made so far, shown or recycled.
  int CreatedItemCount() const { return createdCount_; }

  void RemapReferences(const CloneMap& map) override;
  ENGINE_COMPONENT(LoopGridView)

 private:
  GameObject* Prefab(const std::string& name) const;
  Transform* ContentTransform();
  void RecycleAll();
  void Recycle(int itemIndex);
  void ShowIndex(int index);
  void Place(LoopGridViewItem* item);
  float ViewHeight() const;

  GetItemByRowColumn onGetItem_;
  int itemTotalCount_ = 0;
  int firstShownRow_ = 0;
  bool inited_ = false;
  int createdCount_ = 0;
  std::map<int, Ref<LoopGridViewItem>> shown_;
  std::map<int, Vector2> itemSizes_;
  std::map<std::string, std::vector<Ref<LoopGridViewItem>>> recycled_;
};

}  // namespace Engine
