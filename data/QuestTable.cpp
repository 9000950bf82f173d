/*
 * Loads the quest, achievement, main quest and completion reward sheets from JSON and answers
 * lookups on them. Each Load fills the row vector first and then builds maps from a key to a
 * position in that vector, which the lookups use to reach the row. Lookups that return a reference
 * throw KeyNotFoundError for an unknown id, while those that return a pointer give null. Quest
 * rows also form chains through NextId, which GetQuestLinkDatas follows.
 */
#include "data/QuestTable.h"

#include <unordered_set>

#include "data/localization/Localization.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Data {

std::string QuestTableData::QuestMissionNameLocal() const { return Localization::GetLocalString(QuestMissionName); }

void QuestTable::Load(const nlohmann::json& root, std::string_view file) {
  // The rows must be in place before indexing, since the index stores positions in this vector.
  // Replacing the vector also invalidates row pointers and references handed out earlier.
  datas = ReadRowList<QuestTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const QuestTableData& r) { return r.Id; });
}

const QuestTableData* QuestTable::FindTableData(int32_t id) const {
  auto it = _byId.find(id);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

const QuestTableData& QuestTable::GetTableData(int32_t id) const {
  if (const QuestTableData* row = FindTableData(id)) return *row;
  throw KeyNotFoundError("QuestTable - 잘못된 퀘스트 ID : " + std::to_string(id));
}

// Follows NextId from row to row: 10 -> 11 -> 12 with NextId 0 on 12 gives three rows. An unknown
// startID, or a NextId without a row, throws out of GetTableData and the rows gathered so far are
// lost.
std::vector<const QuestTableData*> QuestTable::GetQuestLinkDatas(int32_t startID) const {
  std::vector<const QuestTableData*> out;
  std::unordered_set<int32_t> visited;
  int32_t id = startID;
  while (true) {
    const QuestTableData& row = GetTableData(id);
    // Tested before the row is added, so an unused quest is left out and its NextId is not
    // followed. An unused first quest gives an empty result.
    if (!row.CheckUsed()) break;
    // insert() reports false in .second when the id was already there. For 1 -> 2 -> 3 -> 2 the
    // result is 1, 2, 3.
    if (!visited.insert(row.Id).second) {
      // A cycle in the sheet would loop for ever: stopped here (the data tool reports it too).
      Engine::Log::Error("tables: QuestTable chain from " + std::to_string(startID) + " comes back to quest " +
                         std::to_string(row.Id) + "; stopped there");
      break;
    }
    out.push_back(&row);
    id = row.NextId;
    // 0 means no next quest. The test comes after push_back, so the last quest is kept; a startID
    // of 0 is looked up like any other id.
    if (id == 0) break;
  }
  return out;
}

void AchievementTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<AchievementTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const AchievementTableData& r) { return r.Id; });
  // The map holds one position per quest, so when several achievements name the same quest, one of
  // them is found this way.
  IndexFirst(datas, _byQuest, [](const AchievementTableData& r) { return r.QuestTableId; });
}

const AchievementTableData* AchievementTable::GetTableData(int32_t achivID) const {
  auto it = _byId.find(achivID);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

// False means the row exists but is not in use; an unknown id throws instead of counting as
// unused.
bool AchievementTable::GetTableUseCheck(int32_t achivID) const {
  const AchievementTableData* row = GetTableData(achivID);
  if (!row) throw KeyNotFoundError("AchievementTable - 잘못된 업적 ID : " + std::to_string(achivID));
  return row->CheckUsed();
}

// Searches by quest id, unlike GetTableData above, and returns the row whether or not it is in
// use.
const AchievementTableData* AchievementTable::GetAchievementTableData(int32_t questID) const {
  auto it = _byQuest.find(questID);
  return it == _byQuest.end() ? nullptr : &datas[it->second];
}

const std::string& MainQuestTableData::ChapterIconName() const {
  // Built on the first call and kept: a ChapterIcon of "ch1" gives "FarmUI[ch1]". A later change
  // to ChapterIcon does not show in the kept text.
  if (_icon.empty()) _icon = "FarmUI[" + ChapterIcon + "]";
  return _icon;
}
std::string MainQuestTableData::LocalizedTitleName() const { return Localization::GetLocalString(ChapterTitle); }

void MainQuestTable::Load(const nlohmann::json& root, std::string_view file) {
  // The list name differs from the "datas" that the other tables here pass.
  mainQuestDatas = ReadRowList<MainQuestTableData>(root, file, "mainQuestDatas");
  IndexFirst(mainQuestDatas, _byId, [](const MainQuestTableData& r) { return r.Id; });
}

const MainQuestTableData& MainQuestTable::GetTableData(int32_t id) const {
  auto it = _byId.find(id);
  if (it == _byId.end()) throw KeyNotFoundError("MainQuestTable - 잘못된 메인 퀘스트 ID : " + std::to_string(id));
  return mainQuestDatas[it->second];
}

bool MainQuestTable::CheckCompleteGuide(int32_t mainquestID) const {
  auto it = _byId.find(mainquestID);
  // An id without a row counts as complete, where GetTableData would throw. With a row, the flag
  // must be exactly 1.
  return it == _byId.end() || mainQuestDatas[it->second].IsCompleteGuide == 1;
}

void QuestCompleteRewardTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<QuestCompleteRewardTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const QuestCompleteRewardTableData& r) { return r.Id; });
}

const QuestCompleteRewardTableData& QuestCompleteRewardTable::GetTableData(int32_t id) const {
  auto it = _byId.find(id);
  if (it == _byId.end())
    throw KeyNotFoundError("QuestCompleteRewardTable - 잘못된 퀘스트 리워드 ID : " + std::to_string(id));
  return datas[it->second];
}

const QuestCompleteRewardTableData* QuestCompleteRewardTable::FindTableData(int32_t id) const {
  auto it = _byId.find(id);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

std::vector<const QuestCompleteRewardTableData*> QuestCompleteRewardTable::GetTableDatas(::QuestTabDW type) const {
  std::vector<const QuestCompleteRewardTableData*> out;
  // Bound by reference, because the address of a loop copy would dangle. Matches come in row
  // order, unused rows included, and no match gives an empty vector.
  for (const auto& r : datas)
    if (r.QuestType == type) out.push_back(&r);
  return out;
}

}  // namespace VantrelPuzzle::Data
