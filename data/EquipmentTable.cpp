/*
 * Loads the equipment, level, set and costume sheets and answers the questions that need more than
 * one column. Each Load replaces the rows and then rebuilds the lookup that refers to them, so
 * lookups are valid only after Load, and references handed out earlier do not survive another one.
 * A piece's main stat joins two tables through the DataTable root, while set progress combines a
 * row's ids with the current player state. Lookups either return null or raise, depending on the
 * method.
 */
#include "data/EquipmentTable.h"

#include <algorithm>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/IPlayerState.h"
#include "data/ModelPartsBySlot.h"
#include "data/VantrelAtlasPathMaker.h"
#include "data/localization/Localization.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Data {

// Grades past the end reuse the last element: with {10, 20, 30}, grade 1 gives 20 and grade 7
// gives 30. The sign is tested before the cast to size_t, which would turn -1 into a huge index
// and quietly pick the last element.
int32_t UpgradeArrayAt(const std::vector<int32_t>& values, int32_t grade, std::string_view table, int32_t id,
                       std::string_view column) {
  if (grade < 0 || values.empty()) {
    throw OutOfRangeError(std::string(table) + " - Id " + std::to_string(id) + ": grade " + std::to_string(grade) +
                          " outside " + std::string(column) + " of " + std::to_string(values.size()) + " elements");
  }
  return values[std::min(static_cast<size_t>(grade), values.size() - 1)];
}

std::string EquipmentTableData::LocalizedName() const { return Localization::GetLocalString(Name); }
std::string EquipmentTableData::ItemDescription() const { return Localization::GetLocalString(Desc); }
// Built on the first call and kept, so a later change to Icon has no effect on the path.
const std::string& EquipmentTableData::IconPath() const {
  if (_iconPath.empty()) _iconPath = "EquipmentIcon/" + Icon + ".png";
  return _iconPath;
}

// Only a grade of exactly MaxGrade gets the after-max amount.
int32_t EquipmentTableData::GetCollectionExp(int32_t currentGrade) const {
  return currentGrade == EquipmentTable::MaxGrade ? CollectionExpAfterMax : CollectionExp;
}
// The current grade is the index, so element 0 is the count needed to leave grade 0.
int32_t EquipmentTableData::GetCountForUpgrade(int32_t currentGrade) const {
  return UpgradeArrayAt(UpgradeNeedCount_array, currentGrade, "EquipmentTable", Id, "UpgradeNeedCount_array");
}
int32_t EquipmentTableData::GetItemIdForUpgrade(int32_t currentGrade) const {
  return UpgradeArrayAt(UpgradeNeedItemId_array, currentGrade, "EquipmentTable", Id, "UpgradeNeedItemId_array");
}
int32_t EquipmentTableData::GetItemCountForUpgrade(int32_t currentGrade) const {
  return UpgradeArrayAt(UpgradeNeedItemCount_array, currentGrade, "EquipmentTable", Id, "UpgradeNeedItemCount_array");
}
// Grade 5 is MaxGrade, so it stops here before the array is read. A negative grade passes this
// test and raises in GetCountForUpgrade. Only the registered count is compared; the item cost is
// not looked at.
bool EquipmentTableData::IsUpgradable(const Network::ClientCollectionData& record) const {
  if (record.Grade > 4) return false;
  return record.RegisteredCount >= GetCountForUpgrade(record.Grade);
}

// The base value plus everything the level group adds up to slotLevel. A group without rows adds 0
// and logs an error.
int32_t EquipmentTableData::GetMainStatValue(int32_t slotLevel) const {
  const DataTable* root = DataTable::Instance();
  if (!root) throw Engine::Error("tables: no DataTable root has been created");
  return MainStatValue +
         root->equipmentLevelTable->GetAccumulatedStatValue(EquipmentLevelGroupId, slotLevel, MainStatType);
}

// Indexes are zero-based and the unlock grade itself counts: with GradeStatUnlock2 = 3, index 1 is
// on from grade 3.
bool EquipmentTableData::IsGradeStatOn(int32_t statIdx, int32_t currentGrade) const {
  switch (statIdx) {
    case 0:
      return currentGrade >= GradeStatUnlock1;
    case 1:
      return currentGrade >= GradeStatUnlock2;
    case 2:
      return currentGrade >= GradeStatUnlock3;
    default:
      return true;
  }
}

// Any index other than 1 or 2 gives the first type, so callers must check the range themselves, as
// GradeStatType does.
PellowBase::StatType EquipmentTableData::GetGradeHeroStatType(int32_t statIdx) const {
  if (statIdx == 2) return GradeStatType3;
  if (statIdx == 1) return GradeStatType2;
  return GradeStatType1;
}

int32_t EquipmentTableData::GetGradeStatValue(int32_t statIdx) const {
  switch (statIdx) {
    case 0:
      return GradeStatValue1;
    case 1:
      return GradeStatValue2;
    case 2:
      return GradeStatValue3;
    default:
      return 0;
  }
}

// If reading the rows throws, the assignment never happens and the old rows and map stay in step.
void EquipmentTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<EquipmentTableData>(root, file, "datas");
  _dataDictionary.clear();
  _duplicateId.reset();
  for (uint32_t i = 0; i < datas.size(); ++i) {
    // emplace leaves an existing entry alone, and only the first repeat is recorded: ids 1, 2, 2,
    // 3, 3 store 2.
    if (!_dataDictionary.emplace(datas[i].Id, i).second && !_duplicateId) _duplicateId = datas[i].Id;
  }
  if (_duplicateId)
    Engine::Log::Error(std::string(file) + ": duplicate Id " + std::to_string(*_duplicateId) +
                       "; every GetEquipmentData raises");
}

// One repeated id makes every lookup return null, even for ids that occur once.
const EquipmentTableData* EquipmentTable::FindEquipmentData(int32_t tableId) const {
  if (_duplicateId) return nullptr;
  auto it = _dataDictionary.find(tableId);
  return it == _dataDictionary.end() ? nullptr : &datas[it->second];
}

const std::unordered_map<int32_t, uint32_t>& EquipmentTable::DataDictionary() const {
  // The map never answers when it could not be built whole.
  if (_duplicateId)
    throw DuplicateKeyError("EquipmentTable - An item with the same key has already been added. Key: " +
                            std::to_string(*_duplicateId));
  return _dataDictionary;
}

// Asking DataDictionary first means a repeated id is reported before a missing one.
const EquipmentTableData& EquipmentTable::GetEquipmentData(int32_t tableId) const {
  const auto& dictionary = DataDictionary();
  auto it = dictionary.find(tableId);
  if (it == dictionary.end())
    throw KeyNotFoundError("EquipmentTable - 잘못된 EquipmentTableData ID : " + std::to_string(tableId));
  return datas[it->second];
}

int32_t EquipmentLevelTableData::GetIncreaseLevelValue(PellowBase::StatType mainStatType) const {
  switch (mainStatType) {
    case PellowBase::StatType::Attack:
      return IncAttack;
    case PellowBase::StatType::Defense:
      return IncDef;
    case PellowBase::StatType::Hp:
      return IncHP;
    case PellowBase::StatType::CriticalRate:
      return IncCrtR;
    case PellowBase::StatType::CriticalDamage:
      return IncCrtDmg;
    default:
      Engine::Log::Error("메인 스탯 타입이 잘못 되었습니다. : " + EnumName(mainStatType));
      return 0;
  }
}

// Pointers are taken only after datas has its final contents, since growing the vector would move
// the rows.
void EquipmentLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<EquipmentLevelTableData>(root, file, "datas");
  _cachedEquipmentLevelDictionary.clear();
  for (const auto& row : datas) _cachedEquipmentLevelDictionary[row.EquipmentLevelGroupId].push_back(&row);
}

const std::vector<const EquipmentLevelTableData*>& EquipmentLevelTable::GetEquipmentLevelTableDatas(
    int32_t levelGroupId) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<const EquipmentLevelTableData*> none;
  auto it = _cachedEquipmentLevelDictionary.find(levelGroupId);
  return it == _cachedEquipmentLevelDictionary.end() ? none : it->second;
}

// Sums the per-level increase over the level ranges. With rows 1-10 adding 2 and 11-20 adding 3,
// level 15 gives 10 * 2 + 5 * 3 = 35.
int32_t EquipmentLevelTable::GetAccumulatedStatValue(int32_t levelGroupId, int32_t level,
                                                     PellowBase::StatType mainStatType) const {
  const auto& rows = GetEquipmentLevelTableDatas(levelGroupId);
  if (rows.empty()) {
    Engine::Log::Error("장비 레벨 그룹 정보가 없습니다. EquipmentLevelGroupId :" + std::to_string(levelGroupId));
    return 0;
  }
  // Sheet values are small; wrap like the 32-bit sums they are.
  uint32_t sum = 0;
  for (const EquipmentLevelTableData* row : rows) {
    // Relies on the group's rows being in ascending level order; a later row that starts lower
    // would be missed.
    if (level < row->LevelMin) break;
    int32_t span = std::min(row->LevelMax, level) - row->LevelMin + 1;
    sum += static_cast<uint32_t>(row->GetIncreaseLevelValue(mainStatType)) * static_cast<uint32_t>(span);
  }
  const EquipmentLevelTableData* last = rows.back();
  // Levels beyond the last range keep earning its increase: in the example, level 25 gives 20 + 30
  // + 5 * 3 = 65.
  if (level > last->LevelMax)
    sum += static_cast<uint32_t>(last->GetIncreaseLevelValue(mainStatType)) *
           static_cast<uint32_t>(level - last->LevelMax);
  return static_cast<int32_t>(sum);
}

int32_t EquipmentSetTableData::SlotId(int slot) const {
  switch (slot) {
    case 0:
      return EquipIdHair;
    case 1:
      return EquipIdBody;
    case 2:
      return EquipIdPants;
    case 3:
      return EquipIdGloves;
    case 4:
      return EquipIdShoes;
    case 5:
      return EquipIdAcc;
    default:
      return 0;
  }
}

// Without a player state, a set with at least one id counts as incomplete; a set with no ids is
// complete.
bool EquipmentSetTableData::CollectAll() const {
  IPlayerState* state = IPlayerState::Current();
  for (int32_t id : GetEquipmentIds()) {
    if (!state || !state->HasEquipment(id)) return false;
  }
  return true;
}

// Starts at MaxGrade and takes the lowest grade found: 4 and 2 give 2. A piece without a grade is
// skipped, not counted as 0, so the result alone does not show that the set is owned.
int32_t EquipmentSetTableData::GetMinGrade() const {
  int32_t result = EquipmentTable::MaxGrade;
  IPlayerState* state = IPlayerState::Current();
  if (!state) return result;
  for (int32_t id : GetEquipmentIds()) {
    if (std::optional<int32_t> grade = state->GetEquipmentGrade(id)) result = std::min(result, *grade);
  }
  return result;
}

// The index is zero-based; -1 marks an index with no skill.
int32_t EquipmentSetTableData::GetSkillCondition(int32_t skillIdx) const {
  switch (skillIdx) {
    case 0:
      return SetSkillUnlockCondition1;
    case 1:
      return SetSkillUnlockCondition2;
    case 2:
      return SetSkillUnlockCondition3;
    default:
      return -1;
  }
}

void EquipmentSetTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<EquipmentSetTableData>(root, file, "datas");
  IndexFirst(datas, _byGroup, [](const EquipmentSetTableData& r) { return r.EquipmentSetGroupId; });
}

const EquipmentSetTableData* EquipmentSetTable::GetEquipmentSetTableData(int32_t equipmentSetGroupId) const {
  auto it = _byGroup.find(equipmentSetGroupId);
  return it == _byGroup.end() ? nullptr : &datas[it->second];
}

std::string EquipCostumeTableData::LocalizedName() const { return Localization::GetLocalString(Name); }
std::string EquipCostumeTableData::ItemDescription() const { return Localization::GetLocalString(Desc); }
const std::string& EquipCostumeTableData::IconPath() const {
  if (_iconPath.empty()) _iconPath = VantrelAtlasPathMaker::GetAtlasPath(VantrelAtlasPathMaker::AtlasType::Item, Icon);
  return _iconPath;
}

const std::string* EquipCostumeTableData::GetModelPartsName(PellowBase::EquipmentSlotType slotType) const {
  return ModelPartsBySlot(*this, slotType);
}

void EquipCostumeTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<EquipCostumeTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const EquipCostumeTableData& r) { return r.Id; });
}

const EquipCostumeTableData* EquipCostumeTable::FindCostumeData(int32_t costumeTableId) const {
  auto it = _byId.find(costumeTableId);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

// The raising form of FindCostumeData, for ids that must exist.
const EquipCostumeTableData& EquipCostumeTable::GetCostumeData(int32_t costumeTableId) const {
  if (const auto* row = FindCostumeData(costumeTableId)) return *row;
  throw KeyNotFoundError("EquipCostumeTable - 잘못된 EquipCostumeTableData ID : " + std::to_string(costumeTableId));
}

}  // namespace VantrelPuzzle::Data
