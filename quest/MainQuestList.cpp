/*
 * Turns the server's main quest record and the quest tables into a list of chapters, each with its
 * steps and their states. Init() builds the chapters first and then the steps, because a step's
 * state depends on the state of its chapter. The items point into the table rows without owning
 * them, so the lists must be built again if the tables are replaced.
 */
#include "quest/MainQuestList.h"

#include "data/DataTable.h"
#include "data/QuestTable.h"
#include "network/state/QuestCondition.h"

namespace VantrelPuzzle::Quest {

using Data::QuestProgressState;

QuestSubViewItemData* MainQuestListItemData::GetChild(int32_t childIndex) const {
  // Tested before the cast, since a negative index would turn into a huge size_t.
  if (childIndex < 0 || childIndex >= ChildCount()) return nullptr;
  return subQuestListDatas[static_cast<size_t>(childIndex)].get();
}

void MainQuestListDataMgr::Init(const PellowBase::MainQuestData& serverQuestData) {
  _record = serverQuestData;
  _MakeMainQuestDatas(serverQuestData);
  _MakeSubQuestDatas(serverQuestData.QuestTableId, serverQuestData.Value);
}

void MainQuestListDataMgr::_MakeMainQuestDatas(const PellowBase::MainQuestData& record) {
  _record = record;
  // Cleared before the table test, so without tables the list is empty and not left over from an
  // earlier record.
  mMainQuestListDatas.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->mainQuestTable) return;
  for (const auto& row : tables->mainQuestTable->mainQuestDatas) {
    auto chapter = std::make_shared<MainQuestListItemData>();
    chapter->index = static_cast<int32_t>(mMainQuestListDatas.size());
    chapter->mainTData = &row;
    chapter->questTData = tables->questTable ? tables->questTable->FindTableData(row.QuestTableId) : nullptr;
    // With a record at chapter 3, chapters 1 and 2 are COMPLET, 3 is ONGOING and expanded, and 4
    // is LOCK. With IsLastStep set, 3 becomes COMPLET as well while 4 stays LOCK.
    if (row.Id > record.MainQuestTableId) {
      chapter->questState = QuestProgressState::LOCK;
    } else if (row.Id < record.MainQuestTableId || record.IsLastStep) {
      chapter->questState = QuestProgressState::COMPLET;
    } else {
      chapter->questState = QuestProgressState::ONGOING;
      chapter->expandState = true;
    }
    mMainQuestListDatas.push_back(std::move(chapter));
  }
}

void MainQuestListDataMgr::_MakeSubQuestDatas(int64_t ingSubId, int64_t succesCount) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->questTable) return;
  // Not set back between chapters: after a first chapter of 3 steps, the next one starts with step
  // number 4.
  int32_t stepNumber = 0;
  int32_t chapterNumber = 0;
  for (auto& chapter : mMainQuestListDatas) {
    ++chapterNumber;
    chapter->subQuestListDatas.clear();
    chapter->progressCount = 0.0f;
    for (const Data::QuestTableData* row : tables->questTable->GetQuestLinkDatas(chapter->mainTData->QuestTableId)) {
      auto step = std::make_shared<QuestSubViewItemData>();
      // Read before AddChild, so it is the step's own zero-based position.
      step->index = chapter->ChildCount();
      step->mainQuestData = chapter->mainTData;
      step->questTData = row;
      step->mainChapterOderNum = chapterNumber;
      step->subOderNum = ++stepNumber;
      if (row->Id == ingSubId) {
        step->progressState = QuestProgressState::ONGOING;
        // The order matters, as later tests override earlier ones: ONGOING, then GETITEMREADY once
        // the count suffices, then COMPLET if the record marks this as the last step.
        if (QuestCondition::CheckSubQuestSucces(row->Id, succesCount))
          step->progressState = QuestProgressState::GETITEMREADY;
        if (_record.IsLastStep && _record.QuestTableId == row->Id) step->progressState = QuestProgressState::COMPLET;
        step->succesCount = succesCount;
        step->completeCount = row->CompleteCount;
      } else if (chapter->questState == QuestProgressState::COMPLET) {
        step->progressState = QuestProgressState::COMPLET;
      } else if (chapter->questState == QuestProgressState::ONGOING && row->Id < ingSubId) {
        step->progressState = QuestProgressState::COMPLET;
        chapter->progressCount += 1.0f;
      }
      chapter->AddChild(std::move(step));
    }
  }
}

MainQuestListItemData* MainQuestListDataMgr::GetItemDataByIndex(int32_t index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return mMainQuestListDatas[static_cast<size_t>(index)].get();
}

MainQuestListItemData* MainQuestListDataMgr::GetItemDataById(int32_t chapterId) const {
  for (const auto& chapter : mMainQuestListDatas)
    if (chapter->mainTData && chapter->mainTData->Id == chapterId) return chapter.get();
  return nullptr;
}

}  // namespace VantrelPuzzle::Quest
