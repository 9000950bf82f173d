/*
 * Answers questions about stage rows and decides whether a piece of content is open to the player.
 * StageTable keeps its rows in file order beside an index from Id to position, while the area and
 * chapter queries scan the rows. ContentsUnlockData walks its condition pairs in two ways, once
 * against the current player state and once to build a description, where stage and quest names
 * come from the DataTable root.
 */
#include "data/StageTable.h"

#include <algorithm>
#include <set>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/IPlayerState.h"
#include "data/localization/Localization.h"

namespace VantrelPuzzle::Data {

namespace {
// Throws instead of returning null, so the description code can follow the result directly. Only
// stage and quest conditions need the root.
const DataTable& Root() {
  const DataTable* root = DataTable::Instance();
  if (!root) throw Engine::Error("tables: no DataTable root has been created");
  return *root;
}
}  // namespace

std::string StageData::LocalizedName() const { return Localization::GetLocalString(StageName); }
std::string StageData::LocalizedSlotName() const { return Localization::GetLocalString(StageSlotName); }

void StageTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<StageData>(root, file, "datas");
  // The index holds positions in datas, so it is built after the rows are in place and goes stale
  // if datas is reordered or shortened by hand.
  IndexFirst(datas, _byId, [](const StageData& r) { return r.Id; });
}

const StageData* StageTable::FindStageData(int32_t stageTableId) const {
  auto it = _byId.find(stageTableId);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

const StageData& StageTable::GetStageData(int32_t stageTableId) const {
  if (const StageData* row = FindStageData(stageTableId)) return *row;
  throw KeyNotFoundError("StageTable - 잘못된 스테이지 ID : " + std::to_string(stageTableId));
}

int32_t StageTable::GetLastStageId() const {
  if (datas.empty()) throw OutOfRangeError("StageTable - no rows, so no last stage");
  return datas.back().Id;
}

std::map<int32_t, const StageData*> StageTable::GetAllAreaOpenDataList() const {
  std::map<int32_t, const StageData*> out;
  // emplace leaves an existing key alone, so the first row of each area wins: rows 101 and 102 of
  // area 1 yield 101.
  for (const StageData& r : datas) out.emplace(r.AreaId, &r);
  return out;
}

std::map<int32_t, std::vector<const StageData*>> StageTable::GetAllChepterStageList() const {
  // Rows are grouped across all areas, so chapter 1 of two areas shares one list;
  // GetChepterStageList keeps to one area.
  std::map<int32_t, std::vector<const StageData*>> out;
  for (const StageData& r : datas) out[r.ChapterId].push_back(&r);
  return out;
}

std::map<int32_t, std::vector<const StageData*>> StageTable::GetChepterStageList(int32_t areaID) const {
  std::map<int32_t, std::vector<const StageData*>> out;
  for (const StageData& r : datas)
    if (r.AreaId == areaID) out[r.ChapterId].push_back(&r);
  return out;
}

const StageData* StageTable::GetAreaOpenData(int32_t areaID) const {
  // Takes the area's first row in chapter 1, so unlike GetAllAreaOpenDataList it has no result,
  // null, for an area without that chapter.
  for (const StageData& r : datas)
    if (r.AreaId == areaID && r.ChapterId == 1) return &r;
  return nullptr;
}

int32_t StageTable::GetChepterCount(int32_t areaID) const {
  std::set<int32_t> chapters;
  for (const StageData& r : datas)
    if (r.AreaId == areaID) chapters.insert(r.ChapterId);
  return static_cast<int32_t>(chapters.size());
}

// All conditions must hold, so a row without conditions is open. Without a player state the three
// handled condition types fail, while any other type counts as met.
bool ContentsUnlockData::IsUnlock() const {
  size_t n = std::min(UnlockConditionType_Array.size(), UnlockConditionValue_Array.size());
  IPlayerState* state = IPlayerState::Current();
  for (size_t i = 0; i < n; ++i) {
    int32_t v = UnlockConditionValue_Array[i];
    bool holds = true;
    switch (UnlockConditionType_Array[i]) {
      case UnlockConditionType::QuestID:
        holds = state && state->CheckMainQuestClearID(v, QuestProgressState::COMPLET);
        break;
      case UnlockConditionType::StageClear:
        holds = state && state->CheckStageClear(v);
        break;
      case UnlockConditionType::TownHallLv:
        // Building 1 has to be the town hall; TableChecker reports a table where it is not.
        holds = state && state->GetBuildingLevel(1) >= v;
        break;
      default:
        break;
    }
    if (!holds) return false;
  }
  return true;
}

std::string ContentsUnlockData::GetUnlockDesc() const {
  std::string& out = ContentsUnlockTable::StringBuilder;
  // The buffer is shared by all rows, so it is emptied first; the return copies it, and the
  // caller's text survives the next call.
  out.clear();
  size_t n = std::min(UnlockConditionType_Array.size(), UnlockConditionValue_Array.size());
  for (size_t i = 0; i < n; ++i) {
    int32_t v = UnlockConditionValue_Array[i];
    switch (UnlockConditionType_Array[i]) {
      case UnlockConditionType::TownHallLv:
        out += Localization::GetLocalString("Common/ContentsUnlock_TownHall", v) + "\n";
        break;
      case UnlockConditionType::StageClear:
        out += Localization::GetLocalString("Common/ContentsUnlock_StageClear",
                                            Root().stage->GetStageData(v).LocalizedName()) +
               "\n";
        break;
      case UnlockConditionType::QuestID:
        out += Localization::GetLocalString("Common/ContentsUnlock_Quest",
                                            Root().questTable->GetTableData(v).QuestMissionNameLocal()) +
               "\n";
        break;
      default:
        break;
    }
  }
  return out;
}

void ContentsUnlockTable::Load(const nlohmann::json& root, std::string_view file) {
  data = ReadRowList<ContentsUnlockData>(root, file, "data");
}

const ContentsUnlockData* ContentsUnlockTable::GetData(ContentsType contentsType) const {
  for (const ContentsUnlockData& r : data)
    if (r.ContentsType == contentsType) return &r;
  return nullptr;
}

}  // namespace VantrelPuzzle::Data
