#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace VantrelPuzzle::Data {
class StageData;
}

namespace VantrelPuzzle::Stage {

// One stage of a chapter as the stage page shows it. Entries are shared: a
// slot or popup that kept one from an earlier rebuild keeps its old values.
class StageChapterSubData {
 public:
  int32_t index = 0;
  int32_t chapterindex = 0;
  std::vector<uint8_t> clearlevel;
  bool openState = false;
  bool clearState = false;
  bool playRankAni = false;
  // Shares the stage table, so a kept entry outlives a table reload.
  std::shared_ptr<const Data::StageData> stageTableData;

  // Every clear condition met (true for no conditions).
  bool PerfectClear() const;
};

class StageChapterData {
 public:
  int32_t index = 0;
  int32_t AreaId = 0;
  int32_t chepter = 0;
  bool stageOpenState = false;
  bool perfectClear = false;
  bool stageAllClear = false;

  // False (logged) for a second entry under one stage id: the first stays.
  bool AddChild(std::shared_ptr<StageChapterSubData> data);
  std::shared_ptr<StageChapterSubData> GetChild(int32_t stageId) const;
  int32_t ChildCount() const { return static_cast<int32_t>(stageDataDic.size()); }
  // In table order.
  const std::vector<std::shared_ptr<StageChapterSubData>>& Children() const { return stageDataDic; }

 private:
  // Stage id -> stage, in insertion order: the entries, and their index by id.
  std::vector<std::shared_ptr<StageChapterSubData>> stageDataDic;
  std::unordered_map<int32_t, size_t> _byStageId;
};

// Chapters and stages from the stage table and the player's clear records,
// rebuilt whenever the stage page opens; nothing of it is stored.
class StageListDataMgr {
 public:
  void Init();
  void _MakeStageChapterDatas();
  void CheckOpenChapter();

  int32_t GetItemCount() const { return static_cast<int32_t>(_mStageListDatas.size()); }
  int32_t TotalItemCount() const { return GetItemCount(); }
  int32_t LastClearStageId() const { return _lastClearStageId; }
  std::shared_ptr<StageChapterData> GetItemDataByIndex(int32_t index) const;
  std::shared_ptr<StageChapterSubData> GetSubStageDataByStageId(int32_t stageId) const;

 private:
  std::vector<std::shared_ptr<StageChapterData>> _mStageListDatas;
  int32_t _lastClearStageId = -1;
};

}  // namespace VantrelPuzzle::Stage
