/*
 * Fills the building tables from JSON and answers their look-ups. Load replaces datas through
 * ReadRowList, and tables with a _dictionary then rebuild it, which has to come second because the
 * index refers to the new rows. Row tables without an index scan datas on each call and return the
 * first match. BuildingConfigTable alone reads a key-value object instead of rows. A miss gives
 * null, an empty list, a default number or an exception, depending on the getter. Row pointers and
 * references handed out end with the next Load.
 */
#include "data/BuildingTables.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "PellowEnums.h"
#include "data/IPlayerState.h"
#include "data/VantrelAtlasPathMaker.h"
#include "data/localization/Localization.h"

namespace VantrelPuzzle::Data {

namespace {

// Collects pointers to the rows under their key, each group in row order: keys 2, 1, 2 give group
// 2 the first and third rows. The pointers aim into the vector's storage, so the rows must be in
// their final place before this runs and must not be resized or reordered afterwards.
template <class Row, class Key, class KeyOf>
void Groups(const std::vector<Row>& rows, std::unordered_map<Key, std::vector<const Row*>>& out, KeyOf keyOf) {
  out.clear();
  for (const Row& r : rows) out[keyOf(r)].push_back(&r);
}

// Uses find so that asking for an unknown key adds no empty group. With maps built by Groups, null
// means the key has no rows and a returned list holds at least one.
template <class Map, class Key>
auto GroupOrNull(const Map& map, Key key) -> const typename Map::mapped_type* {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// With duplicate matches the earliest row hides the later ones. The pointer refers to an element
// of rows, so the caller must pass a vector that outlives it.
template <class Row, class Pred>
const Row* First(const std::vector<Row>& rows, Pred pred) {
  for (const Row& r : rows)
    if (pred(r)) return &r;
  return nullptr;
}

}  // namespace

// Name holds a localization key, not display text. It is resolved on each call and nothing is
// cached in the row.
std::string RanchBuildingTableData::LocalizedName() const { return Localization::GetLocalString(Name); }
std::string RanchBuildingTableData::LocalizedExplain() const { return Localization::GetLocalString(Explain); }

void RanchBuildingTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<RanchBuildingTableData>(root, file, "datas");
}
const RanchBuildingTableData* RanchBuildingTable::GetDataFromBuildingId(int32_t BuildingId) const {
  return First(datas, [&](const RanchBuildingTableData& r) { return r.BuildingId == BuildingId; });
}
const RanchBuildingTableData* RanchBuildingTable::GetDataFromBUildingType(PellowBase::BuildingType buildingType) const {
  return First(datas, [&](const RanchBuildingTableData& r) { return r.Type == buildingType; });
}

void BuildingConfigTable::Load(const nlohmann::json& root, std::string_view file) {
  const nlohmann::json& map = TableMember(root, file, "keyValues");
  std::string where = std::string(file) + ": keyValues";
  // The shape is checked before the lists are cleared, so a keyValues of the wrong type leaves the
  // previous settings in place. An exception inside the loop below leaves the lists partly filled.
  if (!map.is_object()) Detail::ThrowCell(where, "expected an object of key names");
  keyValues.keyData.clear();
  keyValues.valueData.clear();
  for (auto it = map.begin(); it != map.end(); ++it) {
    C_BuildingConfigType key = ReadEnumKey<C_BuildingConfigType>(it.key(), where);
    int32_t value = 0;
    ReadCell(it.value(), value, where + "." + it.key());
    // Entry i of valueData belongs to entry i of keyData, so both are pushed only after the key
    // and the value have been read.
    keyValues.keyData.push_back(key);
    keyValues.valueData.push_back(value);
  }
  // Runs once both lists are complete, before GetConfigData searches the dictionary.
  keyValues.OnAfterDeserialize();
}
int32_t BuildingConfigTable::GetConfigData(C_BuildingConfigType key) const {
  // A stored value may itself be -1, so that result alone does not prove the key is absent.
  auto it = keyValues.find(key);
  return it == keyValues.end() ? -1 : it->second;
}

void BuildingBankTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingBankData>(root, file, "datas");
}
const BuildingBankData* BuildingBankTable::GetData(int32_t BuildingId) const {
  // The argument is compared with the row's Id; BuildingBankData has no separate building column.
  return First(datas, [&](const BuildingBankData& r) { return r.Id == BuildingId; });
}

bool BuildingCraftRecipeData::IsEnoughMaterial() const {
  IPlayerState* state = IPlayerState::Current();
  // With no current player state every count is 0, so any positive material or gold need fails,
  // while a recipe that costs nothing still passes. The lambda is generic because it takes both
  // int32_t ids and ItemType::Gold.
  auto count = [&](auto id) -> int64_t { return state ? state->GetItemCount(id) : 0; };
  // With ids {11, 12} and counts {5}, n is 1 and only item 11 is checked.
  size_t n = std::min(CraftMaterialItemID_array.size(), CraftMaterialItemCount_array.size());
  for (size_t i = 0; i < n; ++i)
    if (count(CraftMaterialItemID_array[i]) < CraftMaterialItemCount_array[i]) return false;
  // Gold is counted as an item like the materials, and holding exactly GoldCostValue is enough.
  return count(PellowBase::ItemType::Gold) >= GoldCostValue;
}
std::string BuildingCraftRecipeData::LocalizedName() const { return Localization::GetLocalString(Name); }

void BuildingCraftRecipeTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingCraftRecipeData>(root, file, "datas");
}
const BuildingCraftRecipeData* BuildingCraftRecipeTable::GetCraftRecipeData(int32_t id) const {
  return First(datas, [&](const BuildingCraftRecipeData& r) { return r.Id == id; });
}

void BuildingCraftTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingCraftData>(root, file, "datas");
}
const BuildingCraftData* BuildingCraftTable::GetCraftData(int32_t levelGroupIndex) const {
  return First(datas, [&](const BuildingCraftData& r) { return r.CraftLevelGroupIndex == levelGroupIndex; });
}
// Gathers the rows of all groups up to and including the given one: for groups 3, 1, 2 and an
// argument of 2 the result is 1, 2. Only the pointers are sorted, so datas keeps its file order,
// and rows of one group stay in that order too.
std::vector<const BuildingCraftData*> BuildingCraftTable::GetCraftSumDatas(int32_t levelGroupIndex) const {
  std::vector<const BuildingCraftData*> out;
  for (const auto& r : datas)
    if (r.CraftLevelGroupIndex <= levelGroupIndex) out.push_back(&r);
  std::stable_sort(out.begin(), out.end(), [](const BuildingCraftData* a, const BuildingCraftData* b) {
    return a->CraftLevelGroupIndex < b->CraftLevelGroupIndex;
  });
  return out;
}

void BuildingDailyRouletteTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingDailyRouletteData>(root, file, "datas");
}
int32_t BuildingDailyRouletteTable::GetLastRouletteDataGroupIndex() const {
  // Takes the group of the last row rather than the highest group, so the result depends on the
  // file's row order. An empty table answers 1.
  return datas.empty() ? 1 : datas.back().DailyRouletteRewardGroupIndex;
}
const BuildingDailyRouletteData* BuildingDailyRouletteTable::GetRouletteData(int32_t groupIndexId) const {
  return First(datas,
               [&](const BuildingDailyRouletteData& r) { return r.DailyRouletteRewardGroupIndex == groupIndexId; });
}

void BuildingTrickeryTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingTrickeryTableData>(root, file, "datas");
}
int32_t BuildingTrickeryTable::GetLastTrickeryRewardGroupIndex() const {
  // Depends on row order in the same way as GetLastRouletteDataGroupIndex: groups 1, 3, 2 give 2.
  return datas.empty() ? 1 : datas.back().TrickeryRewardGroupIndex;
}
const BuildingTrickeryTableData* BuildingTrickeryTable::GetTrickeryData(int32_t groupIndexId) const {
  return First(datas, [&](const BuildingTrickeryTableData& r) { return r.TrickeryRewardGroupIndex == groupIndexId; });
}

void BuildingProduceTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingProduceTableData>(root, file, "datas");
}
const BuildingProduceTableData* BuildingProduceTable::GetData(int32_t BuildingId) const {
  return First(datas, [&](const BuildingProduceTableData& r) { return r.BuildingID == BuildingId; });
}

void BuildingTimeReduceTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingTimeReduceTableData>(root, file, "datas");
}
const BuildingTimeReduceTableData& BuildingTimeReduceTable::GetData(int32_t Id) const {
  // Throws on a miss because it returns a reference and so has no null to give back.
  if (auto* r = First(datas, [&](const BuildingTimeReduceTableData& r) { return r.Id == Id; })) return *r;
  throw KeyNotFoundError("BuildingTimeReduceTable - 잘못된 ID : " + std::to_string(Id));
}

void BuildingTownHallTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingTownHallTableData>(root, file, "datas");
}
const BuildingTownHallTableData* BuildingTownHallTable::GetTableData(int32_t Id) const {
  return First(datas, [&](const BuildingTownHallTableData& r) { return r.Id == Id; });
}
const std::vector<int32_t>* BuildingTownHallTable::GetRiderIds(int32_t level) const {
  // Searches by Level, whereas GetTableData searches by Id. A row without riders gives a pointer
  // to an empty list, which differs from the null for a missing level.
  auto* r = First(datas, [&](const BuildingTownHallTableData& r) { return r.Level == level; });
  return r ? &r->WanderingRiderId_array : nullptr;
}

void BuildingLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingLevelData>(root, file, "datas");
  // The groups keep file order; nothing here sorts a building's rows by Level.
  Groups(datas, _dictionary, [](const BuildingLevelData& r) { return r.BuildingID; });
}
const std::vector<const BuildingLevelData*>* BuildingLevelTable::GetDatas(int32_t id) const {
  return GroupOrNull(_dictionary, id);
}

std::string BuildingLevelEffectData::LocalizedExplain() const { return Localization::GetLocalString(Explain); }

void BuildingLevelEffectTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingLevelEffectData>(root, file, "datas");
  Groups(datas, _dictionary, [](const BuildingLevelEffectData& r) { return r.BuildingId; });
}
const std::vector<const BuildingLevelEffectData*>* BuildingLevelEffectTable::GetData(int32_t buildingId) const {
  return GroupOrNull(_dictionary, buildingId);
}
std::vector<const BuildingLevelEffectData*> BuildingLevelEffectTable::GetEffectValueAll(int32_t buildingId,
                                                                                        int32_t level) const {
  std::vector<const BuildingLevelEffectData*> out;
  // A building without rows and a level without rows both give an empty list.
  if (auto* rows = GetData(buildingId))
    for (auto* r : *rows)
      if (r->Level == level) out.push_back(r);
  return out;
}

bool BuildingLevelEffectTable::IsIntegerTextType(PellowBase::BuildingEffectType buildingEffectType) {
  auto v = static_cast<int32_t>(buildingEffectType);
  // The range check also protects the shift below, which is undefined for a negative or too large
  // count.
  if (v < 0 || v > 14)
    throw OutOfRangeError("Specified argument was out of the range of valid values. (Parameter 'buildingEffectType')");
  // The number is a bit set indexed by the enum value, with bits 0, 2, 9, 11, 13 and 14 set. For
  // 2, 27141 >> 2 is 6785, which is odd, so the answer is true; for 1 it is 13570, which is even,
  // so the answer is false. A new effect type needs its bit and the upper limit updated together.
  return ((27141 >> v) & 1) != 0;
}
bool BuildingLevelEffectTable::IsPercentageTextType(PellowBase::BuildingEffectType buildingEffectType) {
  // The exact opposite of IsIntegerTextType, so an out-of-range type throws here as well.
  return !IsIntegerTextType(buildingEffectType);
}

// Reorders rows in place. Load does not call this and takes EffectValueSum as the file gives it;
// running it on a loaded table's datas would leave that table's _dictionary pointing at rows that
// have moved.
void BuildingLevelEffectTable::PostImport(std::vector<BuildingLevelEffectData>& rows) {
  // The loop below resets its sum whenever building or effect changes, so rows of one pair must be
  // adjacent and rise by Level.
  std::stable_sort(rows.begin(), rows.end(), [](const BuildingLevelEffectData& a, const BuildingLevelEffectData& b) {
    if (a.BuildingId != b.BuildingId) return a.BuildingId < b.BuildingId;
    if (a.BuildingEffectType != b.BuildingEffectType) return a.BuildingEffectType < b.BuildingEffectType;
    return a.Level < b.Level;
  });
  int32_t building = 0;
  auto effect = PellowBase::BuildingEffectType::None;
  int64_t sum = 0;
  for (auto& r : rows) {
    if (r.BuildingId != building || r.BuildingEffectType != effect) {
      building = r.BuildingId;
      effect = r.BuildingEffectType;
      sum = 0;
    }
    // For one building and effect, values 10, 5, 5 give sums 10, 15, 20. The total is kept in 64
    // bits and narrowed to the 32-bit column only when stored.
    sum += r.EffectValue;
    r.EffectValueSum = static_cast<int32_t>(sum);
  }
}

std::string BuildingAssignEffectData::LocalizedName() const { return Localization::GetLocalString(Name); }
std::string BuildingAssignEffectData::LocalizedExplain() const { return Localization::GetLocalString(Explain); }

bool BuildingAssignEffectData::TryGetAssignEffectValue(int32_t slotIndex1to5, int32_t grade0to4, int32_t& value) const {
  // Set first so that each false return below leaves 0 in value.
  value = 0;
  const std::vector<int32_t>* values = nullptr;
  switch (slotIndex1to5) {
    case 1:
      values = &AssignEffectValue1_array;
      break;
    case 2:
      values = &AssignEffectValue2_array;
      break;
    case 3:
      values = &AssignEffectValue3_array;
      break;
    case 4:
      values = &AssignEffectValue4_array;
      break;
    case 5:
      values = &AssignEffectValue5_array;
      break;
    default:
      return false;
  }
  if (values->size() < 5) return false;
  // Grades 0 and 1 both read the first value, and grade 3 reads index 2. The clamp keeps grade 0
  // or a negative grade from turning into a huge unsigned index.
  size_t index = static_cast<size_t>(std::max(grade0to4 - 1, 0));
  if (index >= values->size()) return false;
  value = (*values)[index];
  return true;
}

void BuildingAssignEffectTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingAssignEffectData>(root, file, "datas");
  Groups(datas, _dictionary, [](const BuildingAssignEffectData& r) { return r.BuildingId; });
}
const std::vector<const BuildingAssignEffectData*>* BuildingAssignEffectTable::GetData(int32_t buildingId) const {
  return GroupOrNull(_dictionary, buildingId);
}
std::vector<PellowBase::BuildingEffectType> BuildingAssignEffectTable::GetEffectTypesByBuildingSlot(int32_t buildingId,
                                                                                                    int32_t) const {
  // One entry per row of the building, in file order with repeats kept. The slot argument does not
  // narrow the result.
  std::vector<PellowBase::BuildingEffectType> out;
  if (auto* rows = GetData(buildingId))
    for (auto* r : *rows) out.push_back(r->BuildingEffectType);
  return out;
}
int32_t BuildingAssignEffectTable::GetEffectValueFirst(int32_t buildingId, int32_t slotIndex1to5,
                                                       int32_t grade0to4) const {
  if (auto* rows = GetData(buildingId)) {
    for (auto* r : *rows) {
      int32_t v = 0;
      // Rows that have no value for this slot and grade are passed over, so the answer may come
      // from a later row. A 0 can be a real value or mean that nothing was found.
      if (r->TryGetAssignEffectValue(slotIndex1to5, grade0to4, v)) return v;
    }
  }
  return 0;
}
std::vector<int32_t> BuildingAssignEffectTable::GetEffectValueAll(int32_t buildingId, int32_t slotIndex1to5,
                                                                  int32_t grade0to4) const {
  std::vector<int32_t> out;
  if (auto* rows = GetData(buildingId)) {
    for (auto* r : *rows) {
      int32_t v = 0;
      // Rows without a value are left out, so this list can be shorter than the one from
      // GetEffectTypesByBuildingSlot and must not be matched with it by index.
      if (r->TryGetAssignEffectValue(slotIndex1to5, grade0to4, v)) out.push_back(v);
    }
  }
  return out;
}

void BuildingAssignLimitTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingAssignLimitData>(root, file, "datas");
  // Stores row positions rather than pointers, and GetData turns the position back into a row of
  // datas.
  IndexFirst(datas, _dictionary, [](const BuildingAssignLimitData& r) { return r.BuildingId; });
}
const BuildingAssignLimitData* BuildingAssignLimitTable::GetData(int32_t id) const {
  auto it = _dictionary.find(id);
  return it == _dictionary.end() ? nullptr : &datas[it->second];
}

std::string BuildingMissionData::LocalizedMissionName() const { return Localization::GetLocalString(MissionName); }
const std::string& BuildingMissionData::MissionIconAddress() const {
  // Built on first use and kept in the row, so a later change to MissionIcon is not picked up once
  // _icon is filled.
  if (_icon.empty()) _icon = VantrelAtlasPathMaker::GetCharacterIconPath(MissionIcon);
  return _icon;
}

void BuildingMissionTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingMissionData>(root, file, "datas");
  _dictionary.clear();
  // Assignment overwrites: for ids 4, 9, 4 the map ends up with the third row under 4.
  for (const auto& r : datas) _dictionary[r.Id] = &r;
}
const BuildingMissionData& BuildingMissionTable::GetMissionDataFromId(int32_t missionId) const {
  auto it = _dictionary.find(missionId);
  if (it == _dictionary.end())
    throw KeyNotFoundError("The given key '" + std::to_string(missionId) + "' was not present in the dictionary.");
  return *it->second;
}
std::vector<const BuildingMissionData*> BuildingMissionTable::GetDispatchList() const {
  // Scans datas instead of the map, which keeps file order and includes rows whose id a later row
  // has taken over.
  std::vector<const BuildingMissionData*> out;
  for (const auto& r : datas)
    if (r.MissionType == PellowBase::TrainMissionType::Dispatch) out.push_back(&r);
  return out;
}

void BuildingWarehouseTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<BuildingWarehouseTableData>(root, file, "datas");
  Groups(datas, _dictionary, [](const BuildingWarehouseTableData& r) { return r.WarehouseResourceItemId; });
}
const std::vector<const BuildingWarehouseTableData*>* BuildingWarehouseTable::GetData(int32_t buildingId) const {
  return GroupOrNull(_dictionary, buildingId);
}

}  // namespace VantrelPuzzle::Data
