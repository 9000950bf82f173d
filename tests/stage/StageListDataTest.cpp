// The chapters and stages the stage page reads, and the flat-index tree model.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "data/DataFixture.h"
#include "network/state/ServerDataContainer.h"
#include "stage/StageListDataMgr.h"
#include "stage/StageTreeListDataMgr.h"

using json = nlohmann::json;
using namespace VantrelPuzzle::Stage;
using VantrelPuzzle::Battle::BattleInfo;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

// Unlock condition type whose value is the id of a stage that has to be cleared.
constexpr int kStageClear = 2;

// Stage id, chapter; each stage after the first needs the one before it cleared.
json Stage(int id, int chapter, int after) {
  // The area is ten times the chapter, so mixing up the two ids shows: chapter 2 has area 20. With
  // after at 0 the row gets no condition and the stage is open from the start.
  json row = {{"Id", id}, {"AreaId", chapter * 10}, {"ChapterId", chapter}, {"StageType", 1}};
  if (after > 0) {
    row["StageUnlockConditionType_Array"] = {kStageClear};
    row["StageUnlockConditionValue_Array"] = {after};
  }
  return row;
}

// Four stages in two chapters, each stage waiting for the one before it: stages 1 and 2 in chapter
// 2, then 3 and 4 in chapter 1. Records are added before Init, which reads them.
class StageListDataTest : public DataTest {
 public:
  void SetUp() override {
    DataTest::SetUp();
    // Init turns a pending battle result into a star animation, so one left by an earlier test has
    // to be dropped.
    BattleInfo::Instance().stageClearID = 0;
    BattleInfo::Instance().stageClearConditionResult = 0;
    // Chapter 2's rows come first: chapters follow their first row, not their id.
    json stages = json::array({Stage(1, 2, 0), Stage(2, 2, 1), Stage(3, 1, 2), Stage(4, 1, 3)});
    MakeRoot({{"StageTable", Rows("datas", stages)}});
    mirror = ServerDataContainer::Instance();
  }
  // Count and stars are set separately, so a record can hold stars and still have a clear count of
  // 0.
  void Record(int stageId, int32_t count, std::vector<uint8_t> stars) {
    PellowBase::StageData record;
    record.StageId = stageId;
    record.StageClearCount = count;
    record.StageClearValueList = std::move(stars);
    mirror->StageDataList.push_back(record);
  }
  ServerDataContainer* mirror = nullptr;
};

TEST_F(StageListDataTest, ChaptersFollowTheirFirstRowAndStagesTheirRecords) {
  Record(1, 1, {1, 1, 1});
  Record(2, 3, {1, 0, 1});
  // Tried, never cleared: stars count, the last clear does not move.
  Record(3, 0, {1, 0, 0});
  StageListDataMgr mgr;
  // Before Init there is no last clear, shown as -1.
  EXPECT_EQ(mgr.LastClearStageId(), -1);
  mgr.Init();
  ASSERT_EQ(mgr.GetItemCount(), 2);
  auto first = mgr.GetItemDataByIndex(0);
  EXPECT_EQ(first->chepter, 2);
  EXPECT_EQ(first->AreaId, 20);
  EXPECT_TRUE(first->stageOpenState);
  EXPECT_EQ(mgr.GetItemDataByIndex(1)->chepter, 1);
  EXPECT_EQ(mgr.GetItemDataByIndex(1)->index, 1);
  EXPECT_EQ(mgr.GetItemDataByIndex(2), nullptr);
  // Stage 3 has stars but a clear count of 0, so stage 2 stays the last clear.
  EXPECT_EQ(mgr.LastClearStageId(), 2);

  struct Case {
    int stage;
    std::vector<uint8_t> clearlevel;
    bool clear, open;
    int index, chapterindex;
  };
  // The index counts within a chapter and chapterindex counts chapters in display order, so stage
  // 3 is entry 0 of chapter 1, which stands second. Its stars make it clear, but its count of 0
  // does not satisfy stage 4's condition, so 4 stays closed. A stage without a record gets three
  // zeros.
  for (const Case& c : {Case{1, {1, 1, 1}, true, true, 0, 0}, Case{2, {1, 0, 1}, true, true, 1, 0},
                        Case{3, {1, 0, 0}, true, true, 0, 1}, Case{4, {0, 0, 0}, false, false, 1, 1}}) {
    SCOPED_TRACE(c.stage);
    auto entry = mgr.GetSubStageDataByStageId(c.stage);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->clearlevel, c.clearlevel);
    EXPECT_EQ(entry->clearState, c.clear);
    EXPECT_EQ(entry->openState, c.open);
    EXPECT_EQ(entry->index, c.index);
    EXPECT_EQ(entry->chapterindex, c.chapterindex);
    EXPECT_FALSE(entry->playRankAni);
  }
  EXPECT_EQ(mgr.GetSubStageDataByStageId(99), nullptr);
  // Stage 2 lacks a star; stage 4 is closed and without stars.
  EXPECT_FALSE(first->perfectClear);
  // A chapter is all clear when its stages are cleared, whatever their stars: the star that stage
  // 2 lacks costs only perfectClear.
  EXPECT_TRUE(first->stageAllClear);
  EXPECT_FALSE(mgr.GetItemDataByIndex(1)->perfectClear);
  EXPECT_FALSE(mgr.GetItemDataByIndex(1)->stageAllClear);
}

TEST_F(StageListDataTest, OpenStagesAllThreeStarredArePerfectThoughLaterOnesAreClosed) {
  Record(1, 1, {1, 1, 1});
  Record(2, 1, {1, 1, 1});
  // Three stars from a record never counted as a clear: stage 4 stays closed.
  Record(3, 0, {1, 1, 1});
  StageListDataMgr mgr;
  mgr.Init();
  auto chapter = mgr.GetItemDataByIndex(1);
  EXPECT_FALSE(mgr.GetSubStageDataByStageId(4)->openState);
  // Only open stages count for perfectClear: stage 3 has all its stars and the closed stage 4 is
  // passed over. For stageAllClear stage 4 does count, so that stays false.
  EXPECT_TRUE(chapter->perfectClear);
  EXPECT_FALSE(chapter->stageAllClear);
}

TEST_F(StageListDataTest, AThreeConditionWinShowsThreeStarsOnOneRebuildOnly) {
  Record(1, 1, {1, 0, 0});
  // A win that met all three conditions is pending for stage 1, while its record still holds one
  // star. The rebuild shows the stars of the win instead of the recorded ones.
  BattleInfo::Instance().stageClearID = 1;
  BattleInfo::Instance().stageClearConditionResult = 3;
  StageListDataMgr mgr;
  mgr.Init();
  auto kept = mgr.GetSubStageDataByStageId(1);
  EXPECT_TRUE(kept->playRankAni);
  EXPECT_EQ(kept->clearlevel, (std::vector<uint8_t>{1, 1, 1}));
  // Init uses up the pending result. If it stayed, each later rebuild would play the animation
  // again.
  EXPECT_EQ(BattleInfo::Instance().stageClearID, 0);
  EXPECT_EQ(BattleInfo::Instance().stageClearConditionResult, 0);

  // With nothing pending, the stars come from the record again.
  mgr.Init();
  auto fresh = mgr.GetSubStageDataByStageId(1);
  EXPECT_FALSE(fresh->playRankAni);
  EXPECT_EQ(fresh->clearlevel, (std::vector<uint8_t>{1, 0, 0}));
  // An entry kept from the earlier rebuild still shows its old values.
  EXPECT_TRUE(kept->playRankAni);
  // Init makes new entries and does not refill the old ones, so whoever keeps an entry has to
  // fetch it again to see new values.
  EXPECT_EQ(kept->stageTableData->Id, 1);
}

TEST_F(StageListDataTest, TheLastClearIsNeverLoweredAndADuplicateStageKeepsTheFirst) {
  Record(2, 1, {1, 0, 0});
  StageListDataMgr mgr;
  mgr.Init();
  EXPECT_EQ(mgr.LastClearStageId(), 2);
  // Even with all records gone, the same manager keeps 2 as the last clear through the next Init.
  mirror->StageDataList.clear();
  VantrelPuzzle::Data::DataTable::Instance()->stage->datas.push_back(
      VantrelPuzzle::Data::DataTable::Instance()->stage->datas[0]);
  // A different area marks the copy, so the check below can tell which of the two rows was kept:
  // 20 is the first, 77 the copy.
  VantrelPuzzle::Data::DataTable::Instance()->stage->datas.back().AreaId = 77;
  mgr.Init();
  EXPECT_EQ(mgr.LastClearStageId(), 2);
  // Stages 1 and 2 only; the second row for stage 1 adds no child.
  EXPECT_EQ(mgr.GetItemDataByIndex(0)->ChildCount(), 2);
  EXPECT_EQ(mgr.GetSubStageDataByStageId(1)->stageTableData->AreaId, 20);
  EXPECT_TRUE(LoggedError("stage 1 appears twice"));
}

TEST(StageTreeListDataMgr, LaysItemsOutFlatAndFindsThemByRunningIndex) {
  StageTreeListDataMgr tree;
  EXPECT_EQ(tree.GetTotalItemAndChildCount(), 0);
  EXPECT_EQ(tree.QueryTreeItemByTotalIndex(0), nullptr);
  // An item takes one row for itself plus its children while expanded: 1 + 2, then 1 because the
  // second is collapsed, then 1 + 1, which makes 6 rows.
  tree.AddTreeItem(2, true);
  tree.AddTreeItem(3, false);
  tree.AddTreeItem(1, true);
  EXPECT_EQ(tree.GetTotalItemAndChildCount(), 6);
  struct Range {
    int begin, end;
  };
  // Both ends are inclusive, so the collapsed item begins and ends at 3.
  const Range ranges[] = {{0, 2}, {3, 3}, {4, 5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tree.GetTreeItem(i)->mBeginIndex, ranges[i].begin);
    EXPECT_EQ(tree.GetTreeItem(i)->mEndIndex, ranges[i].end);
  }
  struct Query {
    int total, item;
  };
  // The queries jump forwards and backwards on purpose, so an answer must not depend on the one
  // before it.
  for (const Query& q : {Query{0, 0}, Query{2, 0}, Query{3, 1}, Query{5, 2}, Query{4, 2}, Query{1, 0}}) {
    StageTreeItemData* item = tree.QueryTreeItemByTotalIndex(q.total);
    ASSERT_NE(item, nullptr) << q.total;
    EXPECT_EQ(item->mTreeItemIndex, q.item) << q.total;
  }
  EXPECT_EQ(tree.QueryTreeItemByTotalIndex(6), nullptr);
  EXPECT_EQ(tree.QueryTreeItemByTotalIndex(-1), nullptr);
  EXPECT_TRUE(tree.GetTreeItem(2)->IsChild(5));
  // Row 4 is the item itself, so row 5 is its child 0.
  EXPECT_EQ(tree.GetTreeItem(2)->GetChildIndex(5), 0);

  // Expanding the middle one moves the last; an index outside changes nothing.
  tree.ToggleItemExpand(1);
  tree.SetItemExpand(7, false);
  tree.SetItemChildCount(-1, 4);
  EXPECT_TRUE(tree.IsTreeItemExpand(1));
  // Only items 0 to 2 exist; an index past them reads as collapsed.
  EXPECT_FALSE(tree.IsTreeItemExpand(3));
  EXPECT_EQ(tree.GetTotalItemAndChildCount(), 9);
  EXPECT_EQ(tree.QueryTreeItemByTotalIndex(7)->mTreeItemIndex, 2);
  tree.Clear();
  EXPECT_EQ(tree.TreeViewItemCount(), 0);
  EXPECT_EQ(tree.GetTreeItem(0), nullptr);
}

}  // namespace
