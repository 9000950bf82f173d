/*
 * Declares the rows of the four total war sheets, the column lists that tie JSON names to fields,
 * and the tables that own and search the rows. ReadRowList fills rows through RowColumns, and each
 * table then indexes them by pointer. A season row holds three group ids, named like the keys
 * under which the other three tables group their rows. Times stay as text until a getter first
 * needs them parsed.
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
#include "data/GameTime.h"
#include "data/SharedTableEnums.h"
#include "data/TableSchema.h"
#include "data/UITotalWarDefine.h"
#include "engine/core/DateTime.h"

namespace VantrelPuzzle::Data {

// One season row. The const time getters fill caches without a lock, so two threads must not make
// the first read of the same time together.
class TotalWarSeasonData {
 public:
  int32_t Id = 0;
  // The key of the season index; Id plays no part in the look-ups here.
  int32_t SeasonId = 0;
  // Loading accepts any text in the four time columns. One that does not parse shows up only when
  // its getter is first called.
  std::string StartTime;
  std::string EndTime;
  std::string StartRewardTime;
  std::string EndRewardTime;
  // Nothing at load checks that the three group ids have rows in their tables. An id without rows
  // throws from the getters of those tables.
  int32_t BattleGroupId = 0;
  int32_t RankingRewardGroupId = 0;
  int32_t ScoreRewardGroupId = 0;
  std::string BossBg;

  // Parsed on first read; a text that does not parse raises Engine::Error each read.
  const GameTimeData& StartTimeData() const { return Parsed(_startTime, StartTime); }
  const GameTimeData& EndTimeData() const { return Parsed(_endTime, EndTime); }
  const GameTimeData& StartRewardTimeData() const { return Parsed(_startRewardTime, StartRewardTime); }
  const GameTimeData& EndRewardTimeData() const { return Parsed(_endRewardTime, EndRewardTime); }

 private:
  // If building the value throws, the optional stays empty, so the next read parses again. After a
  // success the text is not looked at again, and changing it has no effect on the parsed time.
  static const GameTimeData& Parsed(std::optional<GameTimeData>& cache, const std::string& text) {
    if (!cache) cache.emplace(text);
    return *cache;
  }
  // Mutable so that the const getters can fill them. They are not listed in RowColumns and so are
  // never read from JSON.
  mutable std::optional<GameTimeData> _startTime;
  mutable std::optional<GameTimeData> _endTime;
  mutable std::optional<GameTimeData> _startRewardTime;
  mutable std::optional<GameTimeData> _endRewardTime;
};

// Names must match the JSON keys exactly, including case. A JSON column not listed here makes the
// whole load fail, while a listed column absent from a row leaves the field at its default. A new
// field therefore needs its entry here before the sheet may carry it.
template <>
struct RowColumns<TotalWarSeasonData> {
  using R = TotalWarSeasonData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("SeasonId", &R::SeasonId),
                                          Col("StartTime", &R::StartTime),
                                          Col("EndTime", &R::EndTime),
                                          Col("StartRewardTime", &R::StartRewardTime),
                                          Col("EndRewardTime", &R::EndRewardTime),
                                          Col("BattleGroupId", &R::BattleGroupId),
                                          Col("RankingRewardGroupId", &R::RankingRewardGroupId),
                                          Col("ScoreRewardGroupId", &R::ScoreRewardGroupId),
                                          Col("BossBg", &R::BossBg)};
};

// Owns the season rows and an index of them by SeasonId. Pointers and references it returns lead
// into datas and hold until the next Load.
class TotalWarSeasonTable {
 public:
  using UISeasonState = UITotalWarDefine::UISeasonState;
  TotalWarSeasonTable() = default;
  // A copied index would still point at the other table's rows. Deleting the copy operations also
  // leaves the class without implicit moves.
  TotalWarSeasonTable(const TotalWarSeasonTable&) = delete;
  TotalWarSeasonTable& operator=(const TotalWarSeasonTable&) = delete;

  static constexpr std::string_view ExcelName = "TotalWarSeasonTable";
  // Adding, removing or sorting rows from outside leaves the index pointing at wrong or freed
  // rows; go through Load.
  std::vector<TotalWarSeasonData> datas;
  // The root must be an object whose single member is datas; file serves only to name the source
  // in errors.
  void Load(const nlohmann::json& root, std::string_view file);

  // The last row of the season wins.
  const TotalWarSeasonData& GetData(int32_t seasonId) const;
  // Null when no season's window holds the time. Rows are parsed as they are reached, so a bad
  // time text in an earlier row raises an error even if a later row would match.
  const TotalWarSeasonData* TryGetCurrentSeasonData(Engine::DateTime compareTime) const;
  const TotalWarSeasonData* TryGetNextSeasonData(Engine::DateTime compareTime) const;
  // Covers the play time only, from the start up to but not including the end. A season can be
  // current by TryGetCurrentSeasonData and still give false here, as during its reward time.
  static bool IsSeason(Engine::DateTime compareTime, const TotalWarSeasonData& season);
  static UISeasonState GetSeasonState(Engine::DateTime compareTime, const TotalWarSeasonData& season);
  // By GameTime::UtcNow.
  UISeasonState GetCurrentSeasonState() const;

 private:
  std::unordered_map<int32_t, const TotalWarSeasonData*> _dictionary;
};

// One battle row. Rows with the same BattleGroupId form a group, in which GetDifficultData
// searches by Difficult.
class TotalWarBattleData {
 public:
  int32_t Id = 0;
  int32_t BattleGroupId = 0;
  int32_t BossId = 0;
  // The sheet holds the enumerator's number, not its name. A number outside the members still
  // loads, so a switch over this needs a default.
  PellowBase::TotalWarDifficult Difficult = PellowBase::TotalWarDifficult::None;
  int32_t BossHpUpperValue = 0;
  int32_t BossKillUpperValue = 0;
  int32_t TimeUpperValue = 0;
  int32_t PointPerSecond = 0;
  int32_t LimitTime = 0;
  // Its length is not compared with that of RewardItemAmount_array at load, so code that pairs the
  // two by index has to check both sizes.
  std::vector<int32_t> RewardItemId_array;
  // 64-bit, unlike the amounts in the two reward rows, where a value above 2147483647 fails the
  // load.
  std::vector<int64_t> RewardItemAmount_array;
  std::string Scene;
  std::string BossIcon;
  std::string BossBg;
};

template <>
struct RowColumns<TotalWarBattleData> {
  using R = TotalWarBattleData;
  // The reader for each column follows from the field's type: the two vector columns must be JSON
  // arrays even for a single value, and a lone number there is refused.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("BattleGroupId", &R::BattleGroupId),
                                          Col("BossId", &R::BossId),
                                          Col("Difficult", &R::Difficult),
                                          Col("BossHpUpperValue", &R::BossHpUpperValue),
                                          Col("BossKillUpperValue", &R::BossKillUpperValue),
                                          Col("TimeUpperValue", &R::TimeUpperValue),
                                          Col("PointPerSecond", &R::PointPerSecond),
                                          Col("LimitTime", &R::LimitTime),
                                          Col("RewardItemId_array", &R::RewardItemId_array),
                                          Col("RewardItemAmount_array", &R::RewardItemAmount_array),
                                          Col("Scene", &R::Scene),
                                          Col("BossIcon", &R::BossIcon),
                                          Col("BossBg", &R::BossBg)};
};

// Owns the battle rows, grouped by BattleGroupId. Copying is barred because the groups point into
// datas.
class TotalWarBattleTable {
 public:
  TotalWarBattleTable() = default;
  TotalWarBattleTable(const TotalWarBattleTable&) = delete;
  TotalWarBattleTable& operator=(const TotalWarBattleTable&) = delete;

  static constexpr std::string_view ExcelName = "TotalWarBattleTable";
  std::vector<TotalWarBattleData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Rows come in sheet order, not sorted by difficulty. The list belongs to the index and ends
  // with the next Load.
  const std::vector<const TotalWarBattleData*>& GetAllDifficultDatas(int32_t battleGroupId) const;
  const TotalWarBattleData* GetDifficultData(int32_t battleGroupId, PellowBase::TotalWarDifficult difficult) const;
  const TotalWarBattleData& GetData(int32_t id) const;

 private:
  // Points into datas, so it is valid only for the rows of the latest Load.
  std::unordered_map<int32_t, std::vector<const TotalWarBattleData*>> _dictionary;
};

// One score reward row. Several rows share a ScoreRewardGroupId, and the order of their scores is
// neither checked nor changed at load.
class TotalWarScoreRewardData {
 public:
  int32_t Id = 0;
  int32_t ScoreRewardGroupId = 0;
  int32_t Score = 0;
  std::vector<int32_t> RewardItemId_array;
  std::vector<int32_t> RewardItemAmount_array;
};

template <>
struct RowColumns<TotalWarScoreRewardData> {
  using R = TotalWarScoreRewardData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("ScoreRewardGroupId", &R::ScoreRewardGroupId),
                                          Col("Score", &R::Score), Col("RewardItemId_array", &R::RewardItemId_array),
                                          Col("RewardItemAmount_array", &R::RewardItemAmount_array)};
};

// Owns the score reward rows by group. GetDatas suits ids that must exist, since it throws for
// others; FindDatas suits ids that may have no rows.
class TotalWarScoreRewardTable {
 public:
  TotalWarScoreRewardTable() = default;
  TotalWarScoreRewardTable(const TotalWarScoreRewardTable&) = delete;
  TotalWarScoreRewardTable& operator=(const TotalWarScoreRewardTable&) = delete;

  static constexpr std::string_view ExcelName = "TotalWarScoreRewardTable";
  std::vector<TotalWarScoreRewardData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const std::vector<const TotalWarScoreRewardData*>& GetDatas(int32_t groupId) const;
  // Null for a group without rows.
  const std::vector<const TotalWarScoreRewardData*>* FindDatas(int32_t groupId) const {
    // Uses find, because operator[] would add an empty group and cannot be called on a const map.
    auto it = _dictionary.find(groupId);
    return it == _dictionary.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<int32_t, std::vector<const TotalWarScoreRewardData*>> _dictionary;
};

// One ranking reward row. StartRanking and EndRanking load as given, without a check for reversed
// or overlapping ranges.
class TotalWarRankingRewardData {
 public:
  int32_t Id = 0;
  int32_t RankingRewardGroupId = 0;
  int32_t Tier = 0;
  int32_t StartRanking = 0;
  int32_t EndRanking = 0;
  std::vector<int32_t> RewardItemId_array;
  std::vector<int32_t> RewardItemAmount_array;
  std::string Icon;
};

template <>
struct RowColumns<TotalWarRankingRewardData> {
  using R = TotalWarRankingRewardData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("RankingRewardGroupId", &R::RankingRewardGroupId),
                                          Col("Tier", &R::Tier),
                                          Col("StartRanking", &R::StartRanking),
                                          Col("EndRanking", &R::EndRanking),
                                          Col("RewardItemId_array", &R::RewardItemId_array),
                                          Col("RewardItemAmount_array", &R::RewardItemAmount_array),
                                          Col("Icon", &R::Icon)};
};

// Owns the ranking reward rows by group, under the same pointer rules as the other tables. An
// unknown group throws, and there is no variant that gives null.
class TotalWarRankingRewardTable {
 public:
  TotalWarRankingRewardTable() = default;
  TotalWarRankingRewardTable(const TotalWarRankingRewardTable&) = delete;
  TotalWarRankingRewardTable& operator=(const TotalWarRankingRewardTable&) = delete;

  static constexpr std::string_view ExcelName = "TotalWarRankingRewardTable";
  std::vector<TotalWarRankingRewardData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const std::vector<const TotalWarRankingRewardData*>& GetDatas(int32_t groupId) const;

 private:
  std::unordered_map<int32_t, std::vector<const TotalWarRankingRewardData*>> _dictionary;
};

}  // namespace VantrelPuzzle::Data
