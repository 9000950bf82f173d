#pragma once
#include <cstdint>
#include <vector>

namespace VantrelPuzzle::Stage {

class StageTreeItemData {
 public:
  int32_t mTreeItemIndex = 0;
  int32_t mChildCount = 0;
  bool mIsExpand = true;
  int32_t mBeginIndex = 0;
  int32_t mEndIndex = 0;

  bool IsChild(int32_t index) const { return index != mBeginIndex; }
  int32_t GetChildIndex(int32_t index) const { return index - mBeginIndex - 1; }
};

// Items with children that expand and collapse, addressed by one running
// index over the items and their shown children.
class StageTreeListDataMgr {
 public:
  void AddTreeItem(int32_t count, bool isExpand);
  void Clear();
  // Null outside the list.
  StageTreeItemData* GetTreeItem(int32_t treeIndex);
  void SetItemChildCount(int32_t treeIndex, int32_t count);
  void SetItemExpand(int32_t treeIndex, bool isExpand);
  void ToggleItemExpand(int32_t treeIndex);
  bool IsTreeItemExpand(int32_t treeIndex) const;
  int32_t TreeViewItemCount() const { return static_cast<int32_t>(mTreeItemDataList.size()); }
  int32_t GetTotalItemAndChildCount();
  void UpdateAllTreeItemDataIndex();
  // The item whose range holds the index, or null.
  StageTreeItemData* QueryTreeItemByTotalIndex(int32_t totalIndex);

 private:
  std::vector<StageTreeItemData> mTreeItemDataList;
  // An index into the list; -1 for none (the list may grow under a pointer).
  int32_t mLastQueryResult = -1;
  bool mIsDirty = true;
};

}  // namespace VantrelPuzzle::Stage
