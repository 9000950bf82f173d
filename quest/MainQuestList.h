#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "PellowRecords.h"
#include "data/TableEnums.h"
#include "stage/StageTreeListDataMgr.h"

namespace VantrelPuzzle::Data {
class MainQuestTableData;
class QuestTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::Quest {

// One step of a chapter.
class QuestSubViewItemData {
 public:
  int32_t index = 0;
  float progressCount = 0.0f;
  const Data::MainQuestTableData* mainQuestData = nullptr;
  const Data::QuestTableData* questTData = nullptr;
  Data::QuestProgressState progressState = Data::QuestProgressState::LOCK;
  // 1-based; the step number counts over all chapters.
  int32_t mainChapterOderNum = 0;
  int32_t subOderNum = 0;
  // Set for the current step only.
  int64_t succesCount = 0;
  int64_t completeCount = 0;
};

// One chapter with its steps.
class MainQuestListItemData {
 public:
  int32_t index = 0;
  Data::QuestProgressState questState = Data::QuestProgressState::LOCK;
  // Steps of the chapter completed before the current one.
  float progressCount = 0.0f;
  bool expandState = false;
  const Data::MainQuestTableData* mainTData = nullptr;
  const Data::QuestTableData* questTData = nullptr;
  std::vector<std::shared_ptr<QuestSubViewItemData>> subQuestListDatas;

  int32_t ChildCount() const { return static_cast<int32_t>(subQuestListDatas.size()); }
  // Null outside the list.
  QuestSubViewItemData* GetChild(int32_t childIndex) const;
  void AddChild(std::shared_ptr<QuestSubViewItemData> child) { subQuestListDatas.push_back(std::move(child)); }
};

// The chapters and steps of the main quest line, judged from the server's record.
class MainQuestListDataMgr {
 public:
  std::vector<std::shared_ptr<MainQuestListItemData>> mMainQuestListDatas;

  void Init(const PellowBase::MainQuestData& serverQuestData);
  void _MakeMainQuestDatas(const PellowBase::MainQuestData& serverQuestData);
  void _MakeSubQuestDatas(int64_t ingSubId, int64_t succesCount);
  int32_t GetItemCount() const { return static_cast<int32_t>(mMainQuestListDatas.size()); }
  int32_t TotalItemCount() const { return GetItemCount(); }
  // Null at or past the end.
  MainQuestListItemData* GetItemDataByIndex(int32_t index) const;
  // Null for a chapter id without a chapter.
  MainQuestListItemData* GetItemDataById(int32_t chapterId) const;
  const std::vector<std::shared_ptr<MainQuestListItemData>>& GetMainQuestLists() const { return mMainQuestListDatas; }

 private:
  // The record the lists were made from (its last-step flag and current step).
  PellowBase::MainQuestData _record;
};

// The chapter headers and their shown steps as one flat list.
using MainQuestTreeItemData = Stage::StageTreeItemData;
using MainQuestTreeListDataMgr = Stage::StageTreeListDataMgr;

}  // namespace VantrelPuzzle::Quest
