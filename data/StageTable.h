/*
 * Declares the stage rows and the rows that gate game content, with the tables that load and
 * search them. Conditions are stored as parallel arrays, where entry k of the type array belongs
 * to entry k of the value array. Load has to run before the id lookups of StageTable, because it
 * builds the index they use. ContentsUnlockTable finds the row for a content, and that row then
 * tests or describes its own conditions.
 */
#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

// One stage. StageName and StageSlotName are localization keys, turned into text by the two
// Localized methods. TableChecker wants the arrays of each type and value pair equally long.
class StageData {
 public:
  int32_t Id = 0;
  int32_t AreaId = 0;
  PellowBase::StageType StageType = PellowBase::StageType::None;
  int32_t ChapterId = 0;
  std::string StageSlotName;
  std::string StageName;
  std::vector<PellowBase::StageUnlockConditionType> StageUnlockConditionType_Array;
  std::vector<int32_t> StageUnlockConditionValue_Array;
  // TableChecker requires exactly three entries, one for each star the battle judges.
  std::vector<PellowBase::StageClearConditionType> StageClearConditionType_Array;
  std::vector<int32_t> StageClearConditionValue_Array;
  std::vector<PellowBase::StageLimitConditionType> StageLimitConditionType_Array;
  // Limit values are text, unlike the whole-number values of the unlock and clear conditions.
  std::vector<std::string> StageLimitConditionValue_Array;
  int32_t StageMonsterId = 0;
  // TableChecker looks up the four reward ids as items; 0 means no reward.
  int32_t StageInitClearRewardId1 = 0;
  int32_t StageInitClearRewardValue1 = 0;
  int32_t StageInitClearRewardId2 = 0;
  int32_t StageInitClearRewardValue2 = 0;
  int32_t StagePerfectClearRewardId1 = 0;
  int32_t StagePerfectClearRewardValue1 = 0;
  int32_t StagePerfectClearRewardId2 = 0;
  int32_t StagePerfectClearRewardValue2 = 0;
  std::string Scene;

  std::string LocalizedName() const;
  std::string LocalizedSlotName() const;
};

template <>
struct RowColumns<StageData> {
  using R = StageData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("AreaId", &R::AreaId),
                                          Col("StageType", &R::StageType),
                                          Col("ChapterId", &R::ChapterId),
                                          Col("StageSlotName", &R::StageSlotName),
                                          Col("StageName", &R::StageName),
                                          Col("StageUnlockConditionType_Array", &R::StageUnlockConditionType_Array),
                                          Col("StageUnlockConditionValue_Array", &R::StageUnlockConditionValue_Array),
                                          Col("StageClearConditionType_Array", &R::StageClearConditionType_Array),
                                          Col("StageClearConditionValue_Array", &R::StageClearConditionValue_Array),
                                          Col("StageLimitConditionType_Array", &R::StageLimitConditionType_Array),
                                          Col("StageLimitConditionValue_Array", &R::StageLimitConditionValue_Array),
                                          Col("StageMonsterId", &R::StageMonsterId),
                                          Col("StageInitClearRewardId1", &R::StageInitClearRewardId1),
                                          Col("StageInitClearRewardValue1", &R::StageInitClearRewardValue1),
                                          Col("StageInitClearRewardId2", &R::StageInitClearRewardId2),
                                          Col("StageInitClearRewardValue2", &R::StageInitClearRewardValue2),
                                          Col("StagePerfectClearRewardId1", &R::StagePerfectClearRewardId1),
                                          Col("StagePerfectClearRewardValue1", &R::StagePerfectClearRewardValue1),
                                          Col("StagePerfectClearRewardId2", &R::StagePerfectClearRewardId2),
                                          Col("StagePerfectClearRewardValue2", &R::StagePerfectClearRewardValue2),
                                          Col("Scene", &R::Scene)};
};

class StageTable {
 public:
  static constexpr std::string_view ExcelName = "StageTable";
  std::vector<StageData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Throws KeyNotFoundError for an unknown id, where FindStageData returns null. Both results
  // refer to rows inside datas and end with the next Load.
  const StageData& GetStageData(int32_t stageTableId) const;
  const StageData* FindStageData(int32_t stageTableId) const;
  // The load refuses an empty table; an empty one built by hand raises OutOfRangeError.
  int32_t GetLastStageId() const;
  // First row of each area in table order, whatever its chapter.
  std::map<int32_t, const StageData*> GetAllAreaOpenDataList() const;
  std::map<int32_t, std::vector<const StageData*>> GetAllChepterStageList() const;
  std::map<int32_t, std::vector<const StageData*>> GetChepterStageList(int32_t areaID) const;
  const StageData* GetAreaOpenData(int32_t areaID) const;
  // Counts distinct ChapterId values, not rows; 0 for an unknown area.
  int32_t GetChepterCount(int32_t areaID) const;

 private:
  // From stage Id to position in datas. Filled only by Load, so rows put into datas by hand are
  // not found by id.
  std::unordered_map<int32_t, uint32_t> _byId;
};

// One gated content with its conditions. IsUnlock asks the current player state on each call and
// stores nothing, so the answer can change between calls.
class ContentsUnlockData {
 public:
  int32_t id = 0;
  // The type is written with Data:: because the member of the same name hides it inside the class.
  Data::ContentsType ContentsType = Data::ContentsType::Shop;
  std::vector<UnlockConditionType> UnlockConditionType_Array;
  std::vector<int32_t> UnlockConditionValue_Array;
  // A sheet key that TableChecker checks for translations; GetUnlockDesc uses its own fixed keys.
  std::string LocalKey;

  // Conditions are read in pairs up to the shorter array.
  bool IsUnlock() const;
  // One line per condition, each ending in "\n"; raises the stage and quest
  // tables' KeyNotFoundError for a condition naming a missing row.
  std::string GetUnlockDesc() const;
};

template <>
struct RowColumns<ContentsUnlockData> {
  using R = ContentsUnlockData;
  static constexpr auto list =
      std::tuple{Col("id", &R::id), Col("ContentsType", &R::ContentsType),
                 Col("UnlockConditionType_Array", &R::UnlockConditionType_Array),
                 Col("UnlockConditionValue_Array", &R::UnlockConditionValue_Array), Col("LocalKey", &R::LocalKey)};
};

class ContentsUnlockTable {
 public:
  static constexpr std::string_view ExcelName = "ContentsUnlockTable";
  // GetData scans these in order, so of two rows for one content the earlier one counts.
  std::vector<ContentsUnlockData> data;
  // The text builder every row's unlock description is assembled in (main thread only).
  static inline std::string StringBuilder;

  void Load(const nlohmann::json& root, std::string_view file);
  // The first row of the content, or null.
  const ContentsUnlockData* GetData(ContentsType contentsType) const;
};

}  // namespace VantrelPuzzle::Data
