/*
 * Declares the row types, column maps and table classes for the ranch buildings. RowColumns links
 * a row type's JSON column names to its fields, a table's Load fills datas from them, and the
 * getters search that list or a private index built from it. Five tables index by row pointer and
 * therefore forbid copying; BuildingAssignLimitTable indexes by position and does not. Call Load
 * before the getters and leave datas alone afterwards, because the indexes are rebuilt only in
 * Load.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"
#include "framework/core/IExcelPostImport.h"
#include "framework/core/SerializedDictionary.h"

// The ranch building tables. Group look-ups hand out the table's own lists
// (shared, read-only) or null; the tables are not copied once loaded.
namespace VantrelPuzzle::Data {

// For tables whose _dictionary holds pointers into their own datas: a copy's map would still point
// at the rows of the source table. Declaring the copy constructor also suppresses the implicit
// default and move constructors, which is why the default one is written out and why moving such a
// table does not compile either.
#define VANTREL_TABLE_NO_COPY(T) \
  T() = default;                 \
  T(const T&) = delete;          \
  T& operator=(const T&) = delete;

// One building's type and texts. Id numbers the row, while BuildingId is what
// GetDataFromBuildingId matches, so the two must not be swapped.
class RanchBuildingTableData {
 public:
  int32_t Id = 0;
  int32_t BuildingId = 0;
  PellowBase::BuildingType Type = PellowBase::BuildingType::None;
  // Name and Explain are localization keys; use LocalizedName and LocalizedExplain for text to
  // display.
  std::string Name;
  std::string Explain;
  std::string Icon;
  std::string LocalizedName() const;
  std::string LocalizedExplain() const;
};

template <>
struct RowColumns<RanchBuildingTableData> {
  using R = RanchBuildingTableData;
  // The string is the column name in the table file and the pointer is the field it fills. A new
  // field needs an entry here, or Load leaves it at its default. The specialization must stay
  // visible wherever ReadRowList is used with this row type.
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id),     Col("BuildingId", &R::BuildingId), Col("Type", &R::Type),
                 Col("Name", &R::Name), Col("Explain", &R::Explain),       Col("Icon", &R::Icon)};
};

// Both getters scan datas and return null on a miss. No index is kept, so there is nothing to
// rebuild when the rows change.
class RanchBuildingTable {
 public:
  static constexpr std::string_view ExcelName = "RanchBuildingTable";
  std::vector<RanchBuildingTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const RanchBuildingTableData* GetDataFromBuildingId(int32_t BuildingId) const;
  const RanchBuildingTableData* GetDataFromBUildingType(PellowBase::BuildingType buildingType) const;
};

// Has no RowColumns, because BuildingConfigTable reads a key-value object instead of a list of
// rows. FieldName starts at a real key, so a default object cannot be told from one set to that
// key.
class BuildingConfigData {
 public:
  int32_t Id = 0;
  C_BuildingConfigType FieldName = C_BuildingConfigType::GymBaseTameSlotCount;
  int32_t Value = 0;
};

// Gives the enum-to-integer dictionary a name of its own. BuildingConfigTable::Load fills its
// keyData and valueData side by side, index for index.
class BuildingConfigDictionary : public Drovane::SerializedDictionary<C_BuildingConfigType, int32_t> {};

// Holds single settings looked up by enum key. Since Load reads an object of key names, renaming a
// C_BuildingConfigType value can break the match with the file.
class BuildingConfigTable : public Drovane::IExcelPostImport {
 public:
  static constexpr std::string_view ExcelName = "BuildingConfigTable";
  BuildingConfigDictionary keyValues;
  void Load(const nlohmann::json& root, std::string_view file);
  // -1 for a key the map lacks.
  int32_t GetConfigData(C_BuildingConfigType key) const;
};

class BuildingBankData {
 public:
  int32_t Id = 0;
  // 64 bits wide, unlike the other columns of this row, so amounts above 2147483647 fit.
  int64_t DepositAmount = 0;
  int32_t DepositDays = 0;
  int32_t DepositRate = 0;
};

template <>
struct RowColumns<BuildingBankData> {
  using R = BuildingBankData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("DepositAmount", &R::DepositAmount),
                                          Col("DepositDays", &R::DepositDays), Col("DepositRate", &R::DepositRate)};
};

class BuildingBankTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingBankTable";
  std::vector<BuildingBankData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Matches Id despite the parameter's name, and returns null on a miss.
  const BuildingBankData* GetData(int32_t BuildingId) const;
};

// One recipe: its result, its materials, its gold price and its crafting time. IsEnoughMaterial
// only reads the player's stock; it neither spends nor reserves anything.
class BuildingCraftRecipeData {
 public:
  int32_t Id = 0;
  int32_t CraftResultItemID = 0;
  int64_t CraftResultItemCount = 0;
  // Paired by index with CraftMaterialItemCount_array, so an entry inserted in one array needs its
  // partner at the same place in the other.
  std::vector<int32_t> CraftMaterialItemID_array;
  // 64-bit to match the item counts IsEnoughMaterial compares against, which avoids narrowing
  // large stocks.
  std::vector<int64_t> CraftMaterialItemCount_array;
  // Compared with the player's holding of ItemType::Gold, separately from the material arrays. At
  // 0, any holding that is not negative passes.
  int64_t GoldCostValue = 0;
  int32_t CraftRequireTime = 0;
  std::string Name;

  // Materials are read in pairs up to the shorter array.
  bool IsEnoughMaterial() const;
  std::string LocalizedName() const;
};

template <>
struct RowColumns<BuildingCraftRecipeData> {
  using R = BuildingCraftRecipeData;
  // CraftMaterialItemID_array and CraftMaterialItemCount_array are separate columns, and
  // IsEnoughMaterial joins them only when it runs.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("CraftResultItemID", &R::CraftResultItemID),
                                          Col("CraftResultItemCount", &R::CraftResultItemCount),
                                          Col("CraftMaterialItemID_array", &R::CraftMaterialItemID_array),
                                          Col("CraftMaterialItemCount_array", &R::CraftMaterialItemCount_array),
                                          Col("GoldCostValue", &R::GoldCostValue),
                                          Col("CraftRequireTime", &R::CraftRequireTime),
                                          Col("Name", &R::Name)};
};

class BuildingCraftRecipeTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingCraftRecipeTable";
  std::vector<BuildingCraftRecipeData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Returns the first row with this Id, or null.
  const BuildingCraftRecipeData* GetCraftRecipeData(int32_t id) const;
};

// The recipes that belong to one craft level group. The recipe ids are kept as read and are not
// checked here against BuildingCraftRecipeTable.
class BuildingCraftData {
 public:
  int32_t Id = 0;
  int32_t CraftLevelGroupIndex = 0;
  std::vector<int32_t> CraftRecipeID_array;
};

template <>
struct RowColumns<BuildingCraftData> {
  using R = BuildingCraftData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("CraftLevelGroupIndex", &R::CraftLevelGroupIndex),
                                          Col("CraftRecipeID_array", &R::CraftRecipeID_array)};
};

class BuildingCraftTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingCraftTable";
  std::vector<BuildingCraftData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Matches one group exactly and returns its first row, or null.
  const BuildingCraftData* GetCraftData(int32_t levelGroupIndex) const;
  // Cumulative counterpart of GetCraftData: it includes the lower groups, sorted by group. The
  // vector belongs to the caller, but the rows it points to belong to the table.
  std::vector<const BuildingCraftData*> GetCraftSumDatas(int32_t levelGroupIndex) const;
};

// One reward entry. DailyRouletteRewardGroupIndex is the look-up key, and Id plays no part in this
// table's getters.
class BuildingDailyRouletteData {
 public:
  int32_t Id = 0;
  int32_t DailyRouletteRewardGroupIndex = 0;
  int32_t RewardItemID = 0;
  PellowBase::DailyRouletteBoardType RouletteBoardType = PellowBase::DailyRouletteBoardType::None;
};

template <>
struct RowColumns<BuildingDailyRouletteData> {
  using R = BuildingDailyRouletteData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("DailyRouletteRewardGroupIndex", &R::DailyRouletteRewardGroupIndex),
                 Col("RewardItemID", &R::RewardItemID), Col("RouletteBoardType", &R::RouletteBoardType)};
};

class BuildingDailyRouletteTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingDailyRouletteTable";
  std::vector<BuildingDailyRouletteData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Reads the last row, so the file should list the groups in the order in which the last one
  // counts as the latest.
  int32_t GetLastRouletteDataGroupIndex() const;
  // Returns only the first row when a group has several; the others have to be read from datas.
  const BuildingDailyRouletteData* GetRouletteData(int32_t groupIndexId) const;
};

// The same idea as BuildingDailyRouletteData without a board type: a reward item filed under a
// group index.
class BuildingTrickeryTableData {
 public:
  int32_t Id = 0;
  int32_t TrickeryRewardGroupIndex = 0;
  int32_t RewardItemID = 0;
};

template <>
struct RowColumns<BuildingTrickeryTableData> {
  using R = BuildingTrickeryTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("TrickeryRewardGroupIndex", &R::TrickeryRewardGroupIndex),
                 Col("RewardItemID", &R::RewardItemID)};
};

class BuildingTrickeryTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingTrickeryTable";
  std::vector<BuildingTrickeryTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Answers 1 for an empty table, and GetTrickeryData(1) then returns null, so the result of that
  // second call still needs a check.
  int32_t GetLastTrickeryRewardGroupIndex() const;
  const BuildingTrickeryTableData* GetTrickeryData(int32_t groupIndexId) const;
};

// What a building produces. BuildingID is spelled with a capital D here and in BuildingLevelData
// but not in the other rows, and the column strings follow the same spelling.
class BuildingProduceTableData {
 public:
  int32_t Id = 0;
  int32_t BuildingID = 0;
  int32_t ProduceItemID = 0;
  int32_t BaseProduceUnitTime = 0;
  int32_t BaseProduceAmount = 0;
  int32_t BaseProduceStorage = 0;
};

template <>
struct RowColumns<BuildingProduceTableData> {
  using R = BuildingProduceTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("BuildingID", &R::BuildingID),
                                          Col("ProduceItemID", &R::ProduceItemID),
                                          Col("BaseProduceUnitTime", &R::BaseProduceUnitTime),
                                          Col("BaseProduceAmount", &R::BaseProduceAmount),
                                          Col("BaseProduceStorage", &R::BaseProduceStorage)};
};

class BuildingProduceTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingProduceTable";
  std::vector<BuildingProduceTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Returns one row per building: if several rows share a BuildingID, only the first can be
  // reached through this getter.
  const BuildingProduceTableData* GetData(int32_t BuildingId) const;
};

class BuildingTimeReduceTableData {
 public:
  int32_t Id = 0;
  int32_t ItemId = 0;
  int32_t UseSafety = 0;
};

template <>
struct RowColumns<BuildingTimeReduceTableData> {
  using R = BuildingTimeReduceTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("ItemId", &R::ItemId), Col("UseSafety", &R::UseSafety)};
};

class BuildingTimeReduceTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingTimeReduceTable";
  std::vector<BuildingTimeReduceTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Throws KeyNotFoundError for an unknown Id instead of returning null, so callers need no null
  // check but must expect the exception.
  const BuildingTimeReduceTableData& GetData(int32_t Id) const;
};

// Riders by town hall level. Id and Level are separate keys with a getter each, and a value that
// is valid for one may miss or hit a different row in the other.
class BuildingTownHallTableData {
 public:
  int32_t Id = 0;
  int32_t Level = 0;
  std::vector<int32_t> WanderingRiderId_array;
};

template <>
struct RowColumns<BuildingTownHallTableData> {
  using R = BuildingTownHallTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("Level", &R::Level), Col("WanderingRiderId_array", &R::WanderingRiderId_array)};
};

class BuildingTownHallTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingTownHallTable";
  std::vector<BuildingTownHallTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Searches by Id; GetRiderIds is the one that searches by Level.
  const BuildingTownHallTableData* GetTableData(int32_t Id) const;
  // Null for a level without a row.
  const std::vector<int32_t>* GetRiderIds(int32_t level) const;
};

// The needs and results of one building level. A building normally spans several of these rows,
// which BuildingLevelTable groups by BuildingID.
class BuildingLevelData {
 public:
  int32_t Id = 0;
  int32_t BuildingID = 0;
  int32_t Level = 0;
  // This array and RequireBuildingLevel_array are read as separate columns, and nothing in this
  // class makes their lengths agree, so code that walks both must stop at the shorter one.
  std::vector<PellowBase::BuildingType> RequireBuildingType_array;
  std::vector<int32_t> RequireBuildingLevel_array;
  int32_t RequireUserLevel = 0;
  std::vector<int32_t> RequireQuest_array;
  // Like the building requirement arrays, the cost ids and counts are independent columns whose
  // lengths are not compared here.
  std::vector<int32_t> RequireCostItemId_array;
  std::vector<int64_t> RequireCostItemCount_array;
  int64_t RequireTime = 0;
  int32_t AvailableSlotCount = 0;
  std::string Modeling;
};

template <>
struct RowColumns<BuildingLevelData> {
  using R = BuildingLevelData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("BuildingID", &R::BuildingID),
                                          Col("Level", &R::Level),
                                          Col("RequireBuildingType_array", &R::RequireBuildingType_array),
                                          Col("RequireBuildingLevel_array", &R::RequireBuildingLevel_array),
                                          Col("RequireUserLevel", &R::RequireUserLevel),
                                          Col("RequireQuest_array", &R::RequireQuest_array),
                                          Col("RequireCostItemId_array", &R::RequireCostItemId_array),
                                          Col("RequireCostItemCount_array", &R::RequireCostItemCount_array),
                                          Col("RequireTime", &R::RequireTime),
                                          Col("AvailableSlotCount", &R::AvailableSlotCount),
                                          Col("Modeling", &R::Modeling)};
};

class BuildingLevelTable {
 public:
  VANTREL_TABLE_NO_COPY(BuildingLevelTable)
  static constexpr std::string_view ExcelName = "BuildingLevelTable";
  std::vector<BuildingLevelData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Returns the rows of one BuildingID in file order, or null for an unknown one. The list belongs
  // to the table, so a caller must not keep it across a Load.
  const std::vector<const BuildingLevelData*>* GetDatas(int32_t id) const;

 private:
  // Points into datas. Adding, removing or sorting rows after Load would leave these pointers
  // dangling or aimed at a different row.
  std::unordered_map<int32_t, std::vector<const BuildingLevelData*>> _dictionary;
};

// One effect of a building at one level, with both its own value and the total up to that level.
class BuildingLevelEffectData {
 public:
  int32_t Id = 0;
  PellowBase::BuildingEffectType BuildingEffectType = PellowBase::BuildingEffectType::None;
  int32_t BuildingId = 0;
  int32_t Level = 0;
  int32_t EffectValue = 0;
  std::string Name;
  std::string Explain;
  // EffectValue summed over this building's rows of the same effect type up to and including this
  // one. PostImport computes it, and Load reads it back as an ordinary column, so editing
  // EffectValue alone leaves it out of date.
  int32_t EffectValueSum = 0;
  std::string LocalizedExplain() const;
};

template <>
struct RowColumns<BuildingLevelEffectData> {
  using R = BuildingLevelEffectData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("BuildingEffectType", &R::BuildingEffectType),
                                          Col("BuildingId", &R::BuildingId),
                                          Col("Level", &R::Level),
                                          Col("EffectValue", &R::EffectValue),
                                          Col("Name", &R::Name),
                                          Col("Explain", &R::Explain),
                                          Col("EffectValueSum", &R::EffectValueSum)};
};

class BuildingLevelEffectTable {
 public:
  VANTREL_TABLE_NO_COPY(BuildingLevelEffectTable)
  static constexpr std::string_view ExcelName = "BuildingLevelEffectTable";
  std::vector<BuildingLevelEffectData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Returns all levels and effect types of the building together, or null; GetEffectValueAll
  // narrows that list to one level.
  const std::vector<const BuildingLevelEffectData*>* GetData(int32_t buildingId) const;
  // Despite its name it returns whole rows rather than bare numbers, so a caller can choose
  // between EffectValue and EffectValueSum.
  std::vector<const BuildingLevelEffectData*> GetEffectValueAll(int32_t buildingId, int32_t level) const;
  // Raises OutOfRangeError for a type outside 0-14.
  static bool IsIntegerTextType(PellowBase::BuildingEffectType buildingEffectType);
  // A type counts as a percentage exactly when IsIntegerTextType says no, so the two can never
  // both be true.
  static bool IsPercentageTextType(PellowBase::BuildingEffectType buildingEffectType);
  // The import-time order and running sums (the data tool bakes them into the file).
  static void PostImport(std::vector<BuildingLevelEffectData>& rows);

 private:
  std::unordered_map<int32_t, std::vector<const BuildingLevelEffectData*>> _dictionary;
};

// One effect that a building gains from assignments. The five arrays stand for slots 1 to 5, and
// the position within an array follows from the grade.
class BuildingAssignEffectData {
 public:
  int32_t Id = 0;
  PellowBase::BuildingEffectType BuildingEffectType = PellowBase::BuildingEffectType::None;
  int32_t BuildingId = 0;
  std::string Name;
  std::string Explain;
  // Index 0 serves grades 0 and 1, index 1 serves grade 2, and so on. An array with fewer than
  // five values counts as having none, even for a grade whose index exists.
  std::vector<int32_t> AssignEffectValue1_array;
  std::vector<int32_t> AssignEffectValue2_array;
  std::vector<int32_t> AssignEffectValue3_array;
  std::vector<int32_t> AssignEffectValue4_array;
  std::vector<int32_t> AssignEffectValue5_array;

  std::string LocalizedName() const;
  std::string LocalizedExplain() const;
  // False with 0 for another slot, a slot of fewer than five values, or a
  // grade past the slot's values.
  bool TryGetAssignEffectValue(int32_t slotIndex1to5, int32_t grade0to4, int32_t& value) const;
};

template <>
struct RowColumns<BuildingAssignEffectData> {
  using R = BuildingAssignEffectData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("BuildingEffectType", &R::BuildingEffectType),
                                          Col("BuildingId", &R::BuildingId),
                                          Col("Name", &R::Name),
                                          Col("Explain", &R::Explain),
                                          Col("AssignEffectValue1_array", &R::AssignEffectValue1_array),
                                          Col("AssignEffectValue2_array", &R::AssignEffectValue2_array),
                                          Col("AssignEffectValue3_array", &R::AssignEffectValue3_array),
                                          Col("AssignEffectValue4_array", &R::AssignEffectValue4_array),
                                          Col("AssignEffectValue5_array", &R::AssignEffectValue5_array)};
};

class BuildingAssignEffectTable {
 public:
  VANTREL_TABLE_NO_COPY(BuildingAssignEffectTable)
  static constexpr std::string_view ExcelName = "BuildingAssignEffectTable";
  std::vector<BuildingAssignEffectData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Returns the building's rows, or null. The value getters below start from this list and treat
  // null as no effects.
  const std::vector<const BuildingAssignEffectData*>* GetData(int32_t buildingId) const;
  std::vector<PellowBase::BuildingEffectType> GetEffectTypesByBuildingSlot(int32_t buildingId,
                                                                           int32_t slotIndex1to5) const;
  // Returns the first row's value that exists for the slot and grade, or 0; it does not add up
  // several effects.
  int32_t GetEffectValueFirst(int32_t buildingId, int32_t slotIndex1to5, int32_t grade0to4) const;
  // Holds one number for each row that has a value, without saying which effect type it belongs
  // to.
  std::vector<int32_t> GetEffectValueAll(int32_t buildingId, int32_t slotIndex1to5, int32_t grade0to4) const;

 private:
  std::unordered_map<int32_t, std::vector<const BuildingAssignEffectData*>> _dictionary;
};

// Assignment limits of one building, as five numbered pairs of a condition list and a value list.
// The lists of a pair are separate columns, and their lengths are not compared here.
class BuildingAssignLimitData {
 public:
  int32_t Id = 0;
  int32_t BuildingId = 0;
  std::vector<PellowBase::BuildingAssignLimitCondition> AssignLimitCondition1_array;
  std::vector<int32_t> AssignLimitConditionValue1_array;
  std::vector<PellowBase::BuildingAssignLimitCondition> AssignLimitCondition2_array;
  std::vector<int32_t> AssignLimitConditionValue2_array;
  std::vector<PellowBase::BuildingAssignLimitCondition> AssignLimitCondition3_array;
  std::vector<int32_t> AssignLimitConditionValue3_array;
  std::vector<PellowBase::BuildingAssignLimitCondition> AssignLimitCondition4_array;
  std::vector<int32_t> AssignLimitConditionValue4_array;
  std::vector<PellowBase::BuildingAssignLimitCondition> AssignLimitCondition5_array;
  std::vector<int32_t> AssignLimitConditionValue5_array;
  int32_t RanchExposeCharacterCount = 0;
};

template <>
struct RowColumns<BuildingAssignLimitData> {
  using R = BuildingAssignLimitData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("BuildingId", &R::BuildingId),
                                          Col("AssignLimitCondition1_array", &R::AssignLimitCondition1_array),
                                          Col("AssignLimitConditionValue1_array", &R::AssignLimitConditionValue1_array),
                                          Col("AssignLimitCondition2_array", &R::AssignLimitCondition2_array),
                                          Col("AssignLimitConditionValue2_array", &R::AssignLimitConditionValue2_array),
                                          Col("AssignLimitCondition3_array", &R::AssignLimitCondition3_array),
                                          Col("AssignLimitConditionValue3_array", &R::AssignLimitConditionValue3_array),
                                          Col("AssignLimitCondition4_array", &R::AssignLimitCondition4_array),
                                          Col("AssignLimitConditionValue4_array", &R::AssignLimitConditionValue4_array),
                                          Col("AssignLimitCondition5_array", &R::AssignLimitCondition5_array),
                                          Col("AssignLimitConditionValue5_array", &R::AssignLimitConditionValue5_array),
                                          Col("RanchExposeCharacterCount", &R::RanchExposeCharacterCount)};
};

// Needs no copy ban: its index holds positions, which stay correct in a copy because the copy
// brings its own datas.
class BuildingAssignLimitTable {
 public:
  static constexpr std::string_view ExcelName = "BuildingAssignLimitTable";
  std::vector<BuildingAssignLimitData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Returns null for an unknown building. The argument is matched with BuildingId, not with Id.
  const BuildingAssignLimitData* GetData(int32_t id) const;

 private:
  // Maps a BuildingId to a position in datas, so reordering or removing rows after Load would make
  // it name the wrong row.
  std::unordered_map<int32_t, uint32_t> _dictionary;
};

// One mission row carries both the dispatch columns and the merchant columns, and MissionType
// tells the kinds apart. Columns that the file leaves at their defaults read as empty lists or 0.
class BuildingMissionData {
 public:
  int32_t Id = 0;
  int32_t MissionLevelGroupIndex = 0;
  int32_t MissionGrade = 0;
  PellowBase::TrainMissionType MissionType = PellowBase::TrainMissionType::None;
  std::string Comment;
  std::string MissionName;
  std::string MissionIcon;
  int32_t DispatchRiderConditionCount = 0;
  int32_t DispatchMountConditionCount = 0;
  std::vector<PellowBase::DispatchSubConditionType> DispatchSubCondition_array;
  std::vector<int32_t> DispatchSubValue_array;
  std::vector<int32_t> DispatchSubCount_array;
  int32_t DispatchRequireTime = 0;
  std::vector<int32_t> MerchantRequestItem_array;
  std::vector<int64_t> MerchantRequestItemCount_array;
  std::vector<PellowBase::MerchantSubConditionType> MerchantRequestCharacterCondition_array;
  std::vector<int32_t> MerchantRequestCharacterValue_array;
  int32_t MerchantRequestCharacterCount = 0;
  int32_t RewardItemID = 0;
  int64_t RewardItemCount = 0;
  int32_t MissionPickRate = 0;

  std::string LocalizedMissionName() const;
  // Const but not free of side effects: the first call fills _icon. The returned reference lives
  // as long as the row does.
  const std::string& MissionIconAddress() const;
  // The merchant columns under the names the station screens read them by.
  const std::vector<int32_t>& MerchantRequestItem() const { return MerchantRequestItem_array; }
  // Like its neighbours, this returns a reference to the row's own array, so nothing is copied and
  // the result must not outlive the row.
  const std::vector<int64_t>& MerchantRequestItemCount() const { return MerchantRequestItemCount_array; }
  const std::vector<PellowBase::MerchantSubConditionType>& MerchantRequestCharacterCondition() const {
    return MerchantRequestCharacterCondition_array;
  }
  const std::vector<int32_t>& MerchantRequestCharacterValue() const { return MerchantRequestCharacterValue_array; }

 private:
  // Mutable so that the const MissionIconAddress can fill it. Empty means not built yet.
  mutable std::string _icon;
};

template <>
struct RowColumns<BuildingMissionData> {
  using R = BuildingMissionData;
  // _icon is left out on purpose, as it is derived from MissionIcon and is not a column of the
  // file.
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id),
                 Col("MissionLevelGroupIndex", &R::MissionLevelGroupIndex),
                 Col("MissionGrade", &R::MissionGrade),
                 Col("MissionType", &R::MissionType),
                 Col("Comment", &R::Comment),
                 Col("MissionName", &R::MissionName),
                 Col("MissionIcon", &R::MissionIcon),
                 Col("DispatchRiderConditionCount", &R::DispatchRiderConditionCount),
                 Col("DispatchMountConditionCount", &R::DispatchMountConditionCount),
                 Col("DispatchSubCondition_array", &R::DispatchSubCondition_array),
                 Col("DispatchSubValue_array", &R::DispatchSubValue_array),
                 Col("DispatchSubCount_array", &R::DispatchSubCount_array),
                 Col("DispatchRequireTime", &R::DispatchRequireTime),
                 Col("MerchantRequestItem_array", &R::MerchantRequestItem_array),
                 Col("MerchantRequestItemCount_array", &R::MerchantRequestItemCount_array),
                 Col("MerchantRequestCharacterCondition_array", &R::MerchantRequestCharacterCondition_array),
                 Col("MerchantRequestCharacterValue_array", &R::MerchantRequestCharacterValue_array),
                 Col("MerchantRequestCharacterCount", &R::MerchantRequestCharacterCount),
                 Col("RewardItemID", &R::RewardItemID),
                 Col("RewardItemCount", &R::RewardItemCount),
                 Col("MissionPickRate", &R::MissionPickRate)};
};

// Looks missions up by Id through a pointer map, and lists the dispatch missions by scanning the
// rows.
class BuildingMissionTable {
 public:
  VANTREL_TABLE_NO_COPY(BuildingMissionTable)
  static constexpr std::string_view ExcelName = "BuildingMissionTable";
  std::vector<BuildingMissionData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // The last row of the id wins; a missing id raises KeyNotFoundError.
  const BuildingMissionData& GetMissionDataFromId(int32_t missionId) const;
  // Returns a new vector on each call, in file order and empty when there are no dispatch
  // missions. Its pointers refer to the table's rows.
  std::vector<const BuildingMissionData*> GetDispatchList() const;
  // Hands out the live map, not a snapshot: the next Load clears and refills it. It has one entry
  // per id, so it can be smaller than datas.
  const std::unordered_map<int32_t, const BuildingMissionData*>& Dictionary() const { return _dictionary; }

 private:
  // Built by assignment, so repeated ids leave a single entry; the other tables that index by
  // pointer keep a list per key instead.
  std::unordered_map<int32_t, const BuildingMissionData*> _dictionary;
};

// Base storage for one resource item, together with an effect type. The row has no building
// column, which is why the table groups by WarehouseResourceItemId.
class BuildingWarehouseTableData {
 public:
  int32_t Id = 0;
  int32_t WarehouseResourceItemId = 0;
  int64_t BaseStorageSize = 0;
  PellowBase::BuildingEffectType BuildingEffectType = PellowBase::BuildingEffectType::None;
};

template <>
struct RowColumns<BuildingWarehouseTableData> {
  using R = BuildingWarehouseTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("WarehouseResourceItemId", &R::WarehouseResourceItemId),
                 Col("BaseStorageSize", &R::BaseStorageSize), Col("BuildingEffectType", &R::BuildingEffectType)};
};

// Several rows may share a resource item, so GetData returns a list, and returns null when no row
// names that item.
class BuildingWarehouseTable {
 public:
  VANTREL_TABLE_NO_COPY(BuildingWarehouseTable)
  static constexpr std::string_view ExcelName = "BuildingWarehouseTable";
  std::vector<BuildingWarehouseTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Keyed by the resource item id, whatever the parameter's name says.
  const std::vector<const BuildingWarehouseTableData*>* GetData(int32_t buildingId) const;

 private:
  // Keys are WarehouseResourceItemId values. The lists hold pointers into datas and are valid only
  // as long as those rows stay in place.
  std::unordered_map<int32_t, std::vector<const BuildingWarehouseTableData*>> _dictionary;
};

#undef VANTREL_TABLE_NO_COPY

}  // namespace VantrelPuzzle::Data
