/*
 * Maps one running row index onto items whose children take up rows only while expanded. Edits
 * just mark the ranges dirty; the next total or query renumbers the whole list in one pass.
 * Queries then try the item of the last hit before a binary search over the ranges.
 */
#include "stage/StageTreeListDataMgr.h"

#include <cstddef>

namespace VantrelPuzzle::Stage {

void StageTreeListDataMgr::AddTreeItem(int32_t count, bool isExpand) {
  StageTreeItemData item;
  item.mTreeItemIndex = TreeViewItemCount();
  item.mChildCount = count;
  item.mIsExpand = isExpand;
  mTreeItemDataList.push_back(item);
  mIsDirty = true;
}

void StageTreeListDataMgr::Clear() {
  mTreeItemDataList.clear();
  mLastQueryResult = -1;
  mIsDirty = true;
}

// The pointer holds only until the list grows or is cleared. Writing a child count or expand flag
// through it does not mark the ranges dirty, which the setters do.
StageTreeItemData* StageTreeListDataMgr::GetTreeItem(int32_t treeIndex) {
  if (treeIndex < 0 || treeIndex >= TreeViewItemCount()) return nullptr;
  return &mTreeItemDataList[static_cast<std::size_t>(treeIndex)];
}

void StageTreeListDataMgr::SetItemChildCount(int32_t treeIndex, int32_t count) {
  if (StageTreeItemData* item = GetTreeItem(treeIndex)) {
    item->mChildCount = count;
    mIsDirty = true;
  }
}

void StageTreeListDataMgr::SetItemExpand(int32_t treeIndex, bool isExpand) {
  if (StageTreeItemData* item = GetTreeItem(treeIndex)) {
    item->mIsExpand = isExpand;
    mIsDirty = true;
  }
}

void StageTreeListDataMgr::ToggleItemExpand(int32_t treeIndex) {
  if (StageTreeItemData* item = GetTreeItem(treeIndex)) {
    item->mIsExpand = !item->mIsExpand;
    mIsDirty = true;
  }
}

bool StageTreeListDataMgr::IsTreeItemExpand(int32_t treeIndex) const {
  if (treeIndex < 0 || treeIndex >= TreeViewItemCount()) return false;
  return mTreeItemDataList[static_cast<std::size_t>(treeIndex)].mIsExpand;
}

int32_t StageTreeListDataMgr::GetTotalItemAndChildCount() {
  if (mTreeItemDataList.empty()) return 0;
  UpdateAllTreeItemDataIndex();
  // End indices are inclusive, so the total is the last one plus one.
  return mTreeItemDataList.back().mEndIndex + 1;
}

void StageTreeListDataMgr::UpdateAllTreeItemDataIndex() {
  if (!mIsDirty) return;
  mLastQueryResult = -1;
  mIsDirty = false;
  int32_t next = 0;
  for (StageTreeItemData& item : mTreeItemDataList) {
    // One row for the item itself plus one for each shown child: an expanded item with 3 children
    // takes rows 0 to 3, a collapsed one after it takes only row 4, and the next begins at 5.
    item.mBeginIndex = next;
    item.mEndIndex = item.mBeginIndex + (item.mIsExpand ? item.mChildCount : 0);
    next = item.mEndIndex + 1;
  }
}

StageTreeItemData* StageTreeListDataMgr::QueryTreeItemByTotalIndex(int32_t totalIndex) {
  if (totalIndex < 0 || mTreeItemDataList.empty()) return nullptr;
  UpdateAllTreeItemDataIndex();
  auto holds = [totalIndex](const StageTreeItemData& item) {
    return item.mBeginIndex <= totalIndex && totalIndex <= item.mEndIndex;
  };
  if (StageTreeItemData* last = GetTreeItem(mLastQueryResult); last && holds(*last)) return last;
  int32_t low = 0;
  int32_t high = TreeViewItemCount() - 1;
  while (low <= high) {
    const int32_t middle = (low + high) / 2;
    StageTreeItemData& item = mTreeItemDataList[static_cast<std::size_t>(middle)];
    if (holds(item)) {
      mLastQueryResult = middle;
      return &item;
    }
    if (totalIndex > item.mEndIndex)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return nullptr;
}

}  // namespace VantrelPuzzle::Stage
