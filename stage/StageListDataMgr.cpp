/*
 * Builds the chapter list by joining the stage table with the player's clear records and the open
 * conditions. Init runs two passes: the first groups rows into chapters and fills the stage
 * entries, the second derives the chapter-wide clear flags from those entries, so it has to come
 * after. A three-star result waiting in BattleInfo is laid over the server's record during the
 * first pass. Lookups hand out shared pointers, or null for an unknown index or id.
 */
#include "stage/StageListDataMgr.h"

#include <algorithm>
#include <string>

#include "battle/modes/BattleInfo.h"
#include "battle/modes/StageConditions.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Stage {

using Network::ServerDataContainer;

bool StageChapterSubData::PerfectClear() const {
  return std::all_of(clearlevel.begin(), clearlevel.end(), [](uint8_t v) { return v != 0; });
}

bool StageChapterData::AddChild(std::shared_ptr<StageChapterSubData> data) {
  if (!data || !data->stageTableData) return false;
  const int32_t id = data->stageTableData->Id;
  if (_byStageId.contains(id)) {
    Engine::Log::Error("stage: stage " + std::to_string(id) + " appears twice in chapter " + std::to_string(chepter) +
                       "; the first row stays");
    return false;
  }
  // The size is read before the push, so it is the position the entry is about to take: with two
  // children present, the third is stored as 2.
  _byStageId.emplace(id, stageDataDic.size());
  stageDataDic.push_back(std::move(data));
  return true;
}

std::shared_ptr<StageChapterSubData> StageChapterData::GetChild(int32_t stageId) const {
  auto it = _byStageId.find(stageId);
  return it == _byStageId.end() ? nullptr : stageDataDic[it->second];
}

void StageListDataMgr::Init() {
  _MakeStageChapterDatas();
  CheckOpenChapter();
}

void StageListDataMgr::_MakeStageChapterDatas() {
  _mStageListDatas.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  std::shared_ptr<const Data::StageTable> table = tables ? tables->stage : nullptr;
  Battle::BattleInfo& battle = Battle::BattleInfo::Instance();
  const int32_t stageClearID = battle.stageClearID;
  const int32_t stageClearConditionResult = battle.stageClearConditionResult;
  // Leaving here keeps the result in BattleInfo, so a later build that has a table can still show
  // it.
  if (!table) {
    Engine::Log::Warning("stage: no stage table; the stage list is empty");
    return;
  }
  const ServerDataContainer* mirror = ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr;

  // Chapters in the order of their first row, each with its rows in table order.
  std::vector<std::pair<int32_t, std::vector<const Data::StageData*>>> chapters;
  // Rows of one chapter need not be adjacent: chapter ids 1, 2, 1 give two chapters, the first
  // with two rows.
  for (const Data::StageData& row : table->datas) {
    auto it =
        std::find_if(chapters.begin(), chapters.end(), [&row](const auto& c) { return c.first == row.ChapterId; });
    if (it == chapters.end()) it = chapters.insert(chapters.end(), {row.ChapterId, {}});
    it->second.push_back(&row);
  }

  for (const auto& [chapterId, rows] : chapters) {
    auto chapter = std::make_shared<StageChapterData>();
    chapter->index = static_cast<int32_t>(_mStageListDatas.size());
    // A chapter exists only because a row created it, so front() is valid; that first row gives
    // the area and the open state.
    chapter->AreaId = rows.front()->AreaId;
    chapter->chepter = chapterId;
    chapter->stageOpenState = Battle::StageConditionCheck::CheckStageOpenCondition(rows.front()->Id);
    for (const Data::StageData* row : rows) {
      auto entry = std::make_shared<StageChapterSubData>();
      entry->index = chapter->ChildCount();
      entry->chapterindex = chapter->index;
      // Aliasing constructor: the pointer leads to the row, while the reference count is that of
      // the whole table.
      entry->stageTableData = std::shared_ptr<const Data::StageData>(table, row);
      const PellowBase::StageData* record = mirror ? mirror->GetClearData(row->Id) : nullptr;
      if (!record) {
        // Three zeros rather than an empty list, because PerfectClear is true for an empty one.
        entry->clearlevel.assign(3, 0);
        entry->clearState = false;
      } else {
        entry->clearlevel = record->StageClearValueList;
        entry->clearState =
            std::any_of(entry->clearlevel.begin(), entry->clearlevel.end(), [](uint8_t v) { return v != 0; });
        // Keeps the highest cleared id. A rebuild does not reset it, so it can only rise; it stays
        // -1 until a record with a clear count of 1 or more is found.
        if (record->StageClearCount >= 1 && record->StageId > _lastClearStageId) _lastClearStageId = record->StageId;
      }
      entry->openState = Battle::StageConditionCheck::CheckStageOpenCondition(row->Id);
      entry->playRankAni = false;
      // The server's record may not show the new stars yet.
      if (stageClearConditionResult >= 3 && stageClearID == row->Id) {
        entry->playRankAni = true;
        entry->clearlevel.assign(3, 1);
        entry->clearState = true;
      }
      chapter->AddChild(std::move(entry));
    }
    _mStageListDatas.push_back(std::move(chapter));
  }
  // The three-star display belongs to one rebuild only.
  battle.stageClearID = 0;
  battle.stageClearConditionResult = 0;
}

void StageListDataMgr::CheckOpenChapter() {
  for (auto& chapter : _mStageListDatas) {
    chapter->perfectClear = true;
    chapter->stageAllClear = true;
    for (const auto& stage : chapter->Children()) {
      // A locked stage does not spoil perfectClear but does spoil stageAllClear. With stage 1
      // perfect and stage 2 locked and uncleared, the chapter is perfect yet not all clear.
      if (!stage->PerfectClear() && stage->openState) chapter->perfectClear = false;
      if (!stage->clearState) chapter->stageAllClear = false;
    }
  }
}

std::shared_ptr<StageChapterData> StageListDataMgr::GetItemDataByIndex(int32_t index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return _mStageListDatas[static_cast<size_t>(index)];
}

// Asks the chapters in list order, so an id present in two chapters yields the entry of the
// earlier one.
std::shared_ptr<StageChapterSubData> StageListDataMgr::GetSubStageDataByStageId(int32_t stageId) const {
  for (const auto& chapter : _mStageListDatas)
    if (auto entry = chapter->GetChild(stageId)) return entry;
  return nullptr;
}

}  // namespace VantrelPuzzle::Stage
