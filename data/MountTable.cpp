/*
 * Loads the mount tables and answers questions about mounts: their rows, upgrade needs, and the
 * stats gained by level. Most tables find a row by id through an index of positions, the grade
 * table is scanned, and the level groups keep lists of row pointers. Load() must come before the
 * lookups, and a reload invalidates rows handed out earlier. For mounts and baby mounts the Find
 * methods return null on an unknown id, and the Get methods build on them and throw.
 */
#include "data/MountTable.h"

#include "PellowEnums.h"
#include "data/EnumNames.h"
#include "data/EquipmentTable.h"
#include "data/SharedTableEnums.h"
#include "data/VantrelAtlasPathMaker.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Data {

namespace {
// True for the values 5 to 9 inclusive; 4 and 10 are outside. The test relies on the numeric order
// of the enum, so renumbering ElementalStatType changes the result here.
bool IsResistance(ElementalStatType t) {
  auto v = static_cast<int32_t>(t);
  return v >= 5 && v <= 9;
}
}  // namespace

std::string MountTableData::LocalizedName() const { return Localization::GetLocalString(Name); }
const std::string& MountTableData::IconPath() const {
  if (_icon.empty()) _icon = VantrelAtlasPathMaker::GetCharacterIconPath(GameIcon);
  return _icon;
}

int32_t MountTableData::GetCollectionExp(int32_t currentGrade) const {
  // Only grade 5 itself switches to the other value; grade 4 still yields CollectionExp.
  return currentGrade == 5 ? CollectionExpAfterMax : CollectionExp;
}
int32_t MountTableData::GetCountForUpgrade(int32_t currentGrade) const {
  // In this and the next two methods the array and the column name passed with it must refer to
  // the same column.
  return UpgradeArrayAt(UpgradeNeedCount_array, currentGrade, "MountTable", Id, "UpgradeNeedCount_array");
}
int32_t MountTableData::GetItemIdForUpgrade(int32_t currentGrade) const {
  return UpgradeArrayAt(UpgradeNeedItemId_array, currentGrade, "MountTable", Id, "UpgradeNeedItemId_array");
}
int32_t MountTableData::GetItemCountForUpgrade(int32_t currentGrade) const {
  return UpgradeArrayAt(UpgradeNeedItemCount_array, currentGrade, "MountTable", Id, "UpgradeNeedItemCount_array");
}
bool MountTableData::IsUpgradable(const Network::ClientCollectionData& record) const {
  // Checked before the count, so grade 5 and up never reach the array lookup. Below that only the
  // registered count decides: if grade 2 needs 3, a count of 3 passes and 2 does not. The upgrade
  // item and its amount are not looked at.
  if (record.Grade > 4) return false;
  return record.RegisteredCount >= GetCountForUpgrade(record.Grade);
}
// Defined as the opposite of resistance, so a value outside 5 to 9 counts as attack.
bool MountTableData::IsMainElementalTypeAttack() const { return !IsResistance(MainStatType); }
bool MountTableData::IsSubElementalTypeAttack() const { return !IsResistance(SubStatType); }

void MountTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MountTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const MountTableData& r) { return r.Id; });
}

bool MountTable::CheckMountTableID(int32_t Id) const { return _byId.count(Id) != 0; }

const MountTableData* MountTable::FindMountData(int32_t Id) const {
  auto it = _byId.find(Id);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

const MountTableData& MountTable::GetMountData(int32_t Id) const {
  if (const auto* row = FindMountData(Id)) return *row;
  throw KeyNotFoundError("MountTable - 잘못된 MountData ID : " + std::to_string(Id));
}

void MountTable::GetFilteredList(std::vector<const MountTableData*>& list, PellowBase::CharacterElementType elementType,
                                 PellowBase::MountType mountType) const {
  // Emptied first so that a caller can reuse one list between calls. The result keeps table order
  // and points into datas.
  list.clear();
  for (const MountTableData& row : datas) {
    // ALL here and None in the next test switch that filter off; otherwise a row has to pass both.
    if (elementType != PellowBase::CharacterElementType::ALL && row.ElementType != elementType) continue;
    if (mountType != PellowBase::MountType::None && row.MountType != mountType) continue;
    list.push_back(&row);
  }
}

std::string MountBabyTableData::LocalizedName() const { return Localization::GetLocalString(Name); }
const std::string& MountBabyTableData::IconPath() const {
  if (_icon.empty()) _icon = VantrelAtlasPathMaker::GetCharacterIconPath(Icon);
  return _icon;
}

void MountBabyTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MountBabyTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const MountBabyTableData& r) { return r.Id; });
}

bool MountBabyTable::CheckMountBabyTableID(int32_t Id) const { return _byId.count(Id) != 0; }

const MountBabyTableData* MountBabyTable::FindMountBabyData(int32_t Id) const {
  auto it = _byId.find(Id);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

const MountBabyTableData& MountBabyTable::GetMountBabyData(int32_t Id) const {
  if (const auto* row = FindMountBabyData(Id)) return *row;
  throw KeyNotFoundError("MountBabyTable - 잘못된 MountBabyTable ID : " + std::to_string(Id));
}

void MountTameTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MountTameData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const MountTameData& r) { return r.Id; });
}

const MountTameData& MountTameTable::GetRiderData(int32_t Id) const {
  auto it = _byId.find(Id);
  if (it == _byId.end()) throw KeyNotFoundError("MountTameTable - 잘못된 MountTameData ID : " + std::to_string(Id));
  return datas[it->second];
}

void MountLevelGroupTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MountLevelGroupTableData>(root, file, "datas");
  // The lists hold pointers into datas, so they are dropped and rebuilt once the new rows are in
  // place. Without the clear, pointers to replaced rows would stay in front of the new ones. For
  // the same reason datas must not grow afterwards.
  _cachedMountLevelDictionary.clear();
  for (const auto& row : datas) _cachedMountLevelDictionary[row.MountLevelGroupId].push_back(&row);
}

const std::vector<const MountLevelGroupTableData*>& MountLevelGroupTable::GetMountLevelTableDatas(
    int32_t levelGroupId) const {
  // Static, so the reference returned for an unknown group stays valid after the call.
  static const std::vector<const MountLevelGroupTableData*> none;
  auto it = _cachedMountLevelDictionary.find(levelGroupId);
  return it == _cachedMountLevelDictionary.end() ? none : it->second;
}

// Sums the increase per level over the bands up to mountLevel. With bands 1-10 at 5 and 11-20 at
// 3, level 15 gives 10 * 5 + 5 * 3 = 65. An unknown group is logged and gives 0.
int32_t MountLevelGroupTable::GetAccumulatedStatValue(int32_t levelGroupId, int32_t mountLevel, bool isMainStat) const {
  const auto& rows = GetMountLevelTableDatas(levelGroupId);
  if (rows.empty()) {
    Engine::Log::Error("마운트 레벨 그룹 정보가 없습니다. MountLevelGroupId :" + std::to_string(levelGroupId));
    return 0;
  }
  // Unsigned arithmetic wraps on overflow, where a signed sum would be undefined behaviour.
  auto inc = [&](const MountLevelGroupTableData* r) {
    return static_cast<uint32_t>(isMainStat ? r->IncreaseMainStatValue : r->IncreaseSubStatValue);
  };
  uint32_t total = 0;
  for (const MountLevelGroupTableData* row : rows) {
    // Stopping here relies on the rows of a group being in ascending LevelMin order.
    if (row->LevelMin > mountLevel) break;
    // Both ends of a band count, hence the + 1: level 15 in band 11-20 covers 15 - 11 + 1 = 5
    // levels.
    total += inc(row) * static_cast<uint32_t>(std::min(row->LevelMax, mountLevel) - row->LevelMin + 1);
  }
  // back() is valid because the empty case returned above. Levels past the last band go on at its
  // rate: in the example, level 22 gives 50 + 30 + 2 * 3 = 86.
  const MountLevelGroupTableData* last = rows.back();
  if (mountLevel > last->LevelMax) total += inc(last) * static_cast<uint32_t>(mountLevel - last->LevelMax);
  return static_cast<int32_t>(total);
}

void MountGradeTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MountGradeData>(root, file, "datas");
}

// Scans the rows, since grade and element together form the key and there is no index. The first
// match wins if a pair occurs twice.
const MountGradeData& MountGradeTable::GetMountGradeData(int32_t gradeNum,
                                                         PellowBase::CharacterElementType elementType) const {
  for (const MountGradeData& row : datas) {
    if (row.Grade == gradeNum && row.ElementType == elementType) return row;
  }
  throw KeyNotFoundError("MountGradeTable - 잘못된 MountGradeData 데이터 : " + std::to_string(gradeNum) + " : " +
                         EnumName(elementType));
}

void MountLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MountLevelData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const MountLevelData& r) { return r.Id; });
}

const MountLevelData& MountLevelTable::GetMountLevelData(int32_t Id) const {
  auto it = _byId.find(Id);
  if (it == _byId.end()) throw KeyNotFoundError("MountLevelTable - 잘못된 MountLevelData ID : " + std::to_string(Id));
  return datas[it->second];
}

void MountMainOptionTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MountMainOptionTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const MountMainOptionTableData& r) { return r.Id; });
}

// Like the other throwing getters, it gives a reference into datas that lasts until the next
// Load().
const MountMainOptionTableData& MountMainOptionTable::GetData(int32_t id) const {
  auto it = _byId.find(id);
  if (it == _byId.end())
    throw KeyNotFoundError("MountMainOptionTable - 잘못된 MountMainOptionData ID : " + std::to_string(id));
  return datas[it->second];
}

}  // namespace VantrelPuzzle::Data
