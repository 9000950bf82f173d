/*
 * Fills the small feature tables from JSON and answers their look-ups. Most of them scan `datas`
 * in sheet order and return the first match, so they need no index and see the rows as they
 * currently stand. PushNotificationTable is the exception: its Load also builds a map and
 * remembers a repeated key. Get methods raise when nothing matches, Find returns null, and a group
 * query returns an empty list. Returned rows stay owned by the table and become invalid when it is
 * loaded again.
 */
#include "data/OtherTables.h"

#include "engine/core/Log.h"

namespace VantrelPuzzle::Data {

void AdTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<AdTableData>(root, file, "datas");
}

void EventAttendanceScheduleTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<EventAttendanceScheduleData>(root, file, "datas");
}

// If several rows share a group id, the earliest one in the sheet wins and the later ones are
// unreachable through this call.
const EventAttendanceScheduleData& EventAttendanceScheduleTable::GetDataGroupID(int32_t groupid) const {
  for (const auto& r : datas)
    if (r.AttendanceGroupId == groupid) return r;
  throw KeyNotFoundError("EventAttendanceScheduleTable - 잘못된 출석 그룹 ID : " + std::to_string(groupid));
}

const EventAttendanceScheduleData* EventAttendanceScheduleTable::FindDataGroupID(int32_t groupid) const {
  for (const auto& r : datas)
    if (r.AttendanceGroupId == groupid) return &r;
  return nullptr;
}

void EventAttendanceTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<EventAttendanceTableData>(root, file, "datas");
}

const EventAttendanceTableData& EventAttendanceTable::GetData(int32_t id) const {
  for (const auto& r : datas)
    if (r.Id == id) return r;
  throw KeyNotFoundError("EventAttendanceTable - 잘못된 출석 일자 ID : " + std::to_string(id));
}

// Keeps sheet order and does not sort by AttendanceDay. An unknown group yields an empty vector,
// not an exception.
std::vector<const EventAttendanceTableData*> EventAttendanceTable::GetGroupList(int32_t groupID) const {
  std::vector<const EventAttendanceTableData*> out;
  for (const auto& r : datas)
    if (r.AttendanceGroupId == groupID) out.push_back(&r);
  return out;
}

void GrowthCollectionLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<GrowthCollectionLevelTableData>(root, file, "datas");
}

int64_t GrowthCollectionLevelTable::GetMaxExpValue(int32_t level) const {
  const GrowthCollectionLevelTableData* band = nullptr;
  // Both ends of a band are inclusive. Where bands overlap, the first in sheet order is used.
  for (const auto& r : datas) {
    if (r.LevelMin <= level && level <= r.LevelMax) {
      band = &r;
      break;
    }
  }
  if (!band) {
    // No band holds the level, so take the last row in sheet order that ends below it; there is no
    // break, so with ascending rows this is the highest such band. With bands 1-10 and 11-20,
    // level 25 continues the second one with 14 steps. A level in a gap between bands is treated
    // the same way.
    for (const auto& r : datas)
      if (r.LevelMax < level) band = &r;
  }
  if (!band)
    throw KeyNotFoundError("GrowthCollectionLevelTable - 레벨 " + std::to_string(level) + "의 구간이 없습니다");
  // 32-bit arithmetic that wraps, as the sheet's formula is defined.
  uint32_t steps = static_cast<uint32_t>(level) - static_cast<uint32_t>(band->LevelMin);
  // With a base of 100 and an increment of 10, those 14 steps give 100 + 10 * 14 = 240. The sum is
  // done unsigned because signed overflow is undefined in C++.
  uint32_t exp =
      static_cast<uint32_t>(band->LevelUpNeedExpBase) + static_cast<uint32_t>(band->LevelUpNeedExpInc) * steps;
  // Goes back to signed 32 bits before widening, so a sum of 3000000000 comes out as -1294967296
  // rather than as the large positive number.
  return static_cast<int32_t>(exp);
}

void MailTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MailTableData>(root, file, "datas");
}

const MailTableData& MailTable::GetData(int32_t id) const {
  for (const auto& r : datas)
    if (r.Id == id) return r;
  throw KeyNotFoundError("MailTable - 잘못된 메일 ID : " + std::to_string(id));
}

void PushNotificationTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<PushNotificationData>(root, file, "datas");
  // Both members have to be reset, or a second Load would report the previous load's keys as
  // duplicates.
  _dataMap.clear();
  _duplicate.reset();
  // emplace leaves an existing entry alone, so its failure marks a repeat. Only the first repeat
  // met is kept: for types A, B, B, A that is B.
  for (uint32_t i = 0; i < datas.size(); ++i)
    if (!_dataMap.emplace(datas[i].LocalPushType, i).second && !_duplicate) _duplicate = datas[i].LocalPushType;
  // Only logs, so Load itself completes; the exception is left to GetData.
  if (_duplicate)
    Engine::Log::Error(std::string(file) + ": duplicate LocalPushType " + EnumName(*_duplicate) +
                       "; every GetData raises");
}

const PushNotificationData& PushNotificationTable::GetData(LocalPushType localPushType) const {
  if (_duplicate)
    throw DuplicateKeyError("PushNotificationTable - An item with the same key has already been added. Key: " +
                            EnumName(*_duplicate));
  auto it = _dataMap.find(localPushType);
  if (it == _dataMap.end())
    throw KeyNotFoundError("The given key '" + EnumName(localPushType) + "' was not present in the dictionary.");
  return datas[it->second];
}

ProloguePuzzleTableData::PuzzleBlockType ProloguePuzzleTableData::GetPuzzleBlockType(int32_t index) const {
  switch (index) {
    case 0:
      return column0;
    case 1:
      return column1;
    case 2:
      return column2;
    case 3:
      return column3;
    case 4:
      return column4;
    case 5:
      return column5;
    case 6:
      return column6;
    case 7:
      return column7;
    default:
      return PuzzleBlockType::None;
  }
}

void ProloguePuzzleTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<ProloguePuzzleTableData>(root, file, "datas");
}

// h is the column and v the row. The two are treated differently when out of range: a bad h gives
// None, while a bad v raises, also for an empty table.
Puzzle::PuzzleBlockType ProloguePuzzleTable::GetPuzzleBlockType(int32_t h, int32_t v) const {
  if (v < 0 || static_cast<size_t>(v) >= datas.size())
    throw OutOfRangeError("ProloguePuzzleTable - row " + std::to_string(v) + " outside the " +
                          std::to_string(datas.size()) + " rows");
  return datas[static_cast<size_t>(v)].GetPuzzleBlockType(h);
}

}  // namespace VantrelPuzzle::Data
