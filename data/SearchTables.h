/*
 * Declares the row types of the search sheets, the column lists that bind them to JSON, and the
 * tables that own and index the rows. Each row class has a RowColumns specialization naming its
 * columns, and each table keeps its rows in a public vector with private indexes beside it. The
 * indexes are built only by Load, so changing a row vector by hand leaves them out of step. Tables
 * whose indexes hold row addresses forbid copying, while those that hold positions can be copied.
 */
#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TableSchema.h"

// Search maps, levels, spots and capture missions. Group look-ups hand out
// the table's own lists (shared, read-only) or null.
namespace VantrelPuzzle::Data {

// A field keeps its zero or empty default until a row is read into it.
class SearchMapData {
 public:
  int32_t Id = 0;
  std::string Name;
  int32_t SearchGroupId = 0;
  std::string Scene;
  std::string PrefabPath;
  std::string LocalizedName() const;
};

// Ties the row class to its sheet. A new field also needs an entry here, otherwise no column is
// bound to it.
template <>
struct RowColumns<SearchMapData> {
  using R = SearchMapData;
  // The text is the column name in the data and the member pointer says where the value goes, so
  // renaming a field must not change the text unless the sheet changes too.
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("Name", &R::Name), Col("SearchGroupId", &R::SearchGroupId),
                 Col("Scene", &R::Scene), Col("PrefabPath", &R::PrefabPath)};
};

// Rows are found through positions rather than addresses, so a copied table refers to its own
// rows.
class SearchMapTable {
 public:
  static constexpr std::string_view ExcelName = "SearchMapTable";
  // The mirror's search badges count maps 1-10 only.
  static constexpr int32_t MaxMapId = 10;
  // Owns the rows. Adding, removing or reordering entries outside Load breaks the stored
  // positions.
  std::vector<SearchMapData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Every call raises DuplicateKeyError when the rows repeat an id.
  const SearchMapData* GetData(int32_t id) const;
  // Lets a caller see a repeated id without triggering the raise in GetData; empty when the ids
  // are unique.
  std::optional<int32_t> DuplicateId() const { return _duplicateId; }

 private:
  // Row id to position in datas.
  std::unordered_map<int32_t, uint32_t> _mapDictionary;
  // Set by Load to the first repeated id. While it holds a value, GetData does not reach the
  // index.
  std::optional<int32_t> _duplicateId;
};

// One level of one map. MapId alone is not a key, since a map has a row for each of its levels; a
// single row is picked by MapId and SearchLevel together.
class SearchLevelData {
 public:
  int32_t MapId = 0;
  int32_t SearchLevel = 0;
  int32_t LevelUpCondition = 0;
  int32_t CaptureMission = 0;
  int32_t CaptureMissionRewardId = 0;
  int32_t CaptureMissionRewardAmount = 0;
  int32_t RewardId = 0;
  int32_t RewardCount = 0;
};

template <>
struct RowColumns<SearchLevelData> {
  using R = SearchLevelData;
  static constexpr auto list = std::tuple{Col("MapId", &R::MapId),
                                          Col("SearchLevel", &R::SearchLevel),
                                          Col("LevelUpCondition", &R::LevelUpCondition),
                                          Col("CaptureMission", &R::CaptureMission),
                                          Col("CaptureMissionRewardId", &R::CaptureMissionRewardId),
                                          Col("CaptureMissionRewardAmount", &R::CaptureMissionRewardAmount),
                                          Col("RewardId", &R::RewardId),
                                          Col("RewardCount", &R::RewardCount)};
};

// Groups the level rows by map. There is no check for repeated map and level pairs.
class SearchLevelTable {
 public:
  SearchLevelTable() = default;
  // A copy would duplicate the index with its pointers still aimed at the source table's rows, and
  // they would dangle once the source is reloaded or destroyed. Declaring these also leaves the
  // class without implicit moves.
  SearchLevelTable(const SearchLevelTable&) = delete;
  SearchLevelTable& operator=(const SearchLevelTable&) = delete;

  static constexpr std::string_view ExcelName = "SearchLevelTable";
  std::vector<SearchLevelData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // The rows of one map in sheet order, or null when the map has none; a list that is returned is
  // never empty.
  const std::vector<const SearchLevelData*>* GetSearchLevelDatas(int32_t mapId) const;
  // A linear scan over the map's rows, not a keyed look-up.
  const SearchLevelData* GetSearchLevelData(int32_t mapID, int32_t searchLevel) const;

 private:
  // Map id to the addresses of its rows in datas. Growing or replacing datas elsewhere would
  // invalidate them.
  std::unordered_map<int32_t, std::vector<const SearchLevelData*>> _dictionary;
};

// One candidate spot for a map and level. Several rows may share both values, which is why the
// table keeps lists for them.
class SearchGroupData {
 public:
  int32_t Id = 0;
  int32_t MapId = 0;
  int32_t SearchLevel = 0;
  int32_t ProbabilityWeight = 0;
  int32_t EnemyId = 0;
  int32_t RewardMountId = 0;
  int32_t RewardMountBabyId = 0;
  int32_t RewardItemId = 0;
  int32_t RewardItemAmount = 0;
  // One zero is enough: EnemyId 5 with RewardMountId 0 is a reward spot, and so is EnemyId 0 with
  // RewardMountId 12. Only a row with both set is not.
  bool IsRewardSpot() const { return EnemyId == 0 || RewardMountId == 0; }
};

template <>
struct RowColumns<SearchGroupData> {
  using R = SearchGroupData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("MapId", &R::MapId),
                                          Col("SearchLevel", &R::SearchLevel),
                                          Col("ProbabilityWeight", &R::ProbabilityWeight),
                                          Col("EnemyId", &R::EnemyId),
                                          Col("RewardMountId", &R::RewardMountId),
                                          Col("RewardMountBabyId", &R::RewardMountBabyId),
                                          Col("RewardItemId", &R::RewardItemId),
                                          Col("RewardItemAmount", &R::RewardItemAmount)};
};

// Offers the same rows three ways: by spot id, by map, and by map and level. The results of the
// three point at the same row objects.
class SearchGroupTable {
 public:
  SearchGroupTable() = default;
  // Copying is barred because two of the indexes hold addresses of rows in this object's datas.
  SearchGroupTable(const SearchGroupTable&) = delete;
  SearchGroupTable& operator=(const SearchGroupTable&) = delete;

  using LevelMap = std::map<int32_t, std::vector<const SearchGroupData*>>;
  static constexpr std::string_view ExcelName = "SearchGroupTable";
  std::vector<SearchGroupData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // The first row of the id wins.
  const SearchGroupData* GetSearchGroupData(int32_t searchGroupId) const;
  // The spots of a map across its levels, in sheet order rather than sorted by level.
  const std::vector<const SearchGroupData*>* GetMapDatas(int32_t mapId) const;
  // Despite sharing a name with the level table's method, this returns a whole level-to-spots map,
  // not a single row.
  const LevelMap* GetSearchLevelData(int32_t mapId) const;
  // The overload with two arguments takes a map id first; the one with a single argument takes a
  // spot id. Dropping an argument by mistake still compiles and looks up something else.
  const std::vector<const SearchGroupData*>* GetSearchGroupData(int32_t mapId, int32_t searchLevel) const;

 private:
  // Spot id to position in datas, unlike the two indexes below, which keep addresses.
  std::unordered_map<int32_t, uint32_t> _dictionary;
  std::unordered_map<int32_t, std::vector<const SearchGroupData*>> _groupDictionary;
  // The inner map is ordered, so walking it visits search levels in ascending order whatever the
  // order of the sheet.
  std::unordered_map<int32_t, LevelMap> _groupLevelDictionary;
};

// A mission row whose two list columns are read straight into vectors; both are empty by default.
class SearchCaptureMissionTableData {
 public:
  int32_t Id = 0;
  std::vector<int32_t> MountId_array;
  std::vector<int32_t> Count_array;
};

template <>
struct RowColumns<SearchCaptureMissionTableData> {
  using R = SearchCaptureMissionTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("MountId_array", &R::MountId_array), Col("Count_array", &R::Count_array)};
};

// Follows the same load, remember and raise scheme as SearchMapTable.
class SearchCaptureMissionTable {
 public:
  static constexpr std::string_view ExcelName = "SearchCaptureMissionTable";
  std::vector<SearchCaptureMissionTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Every call raises DuplicateKeyError when the rows repeat an id.
  const SearchCaptureMissionTableData* GetData(int32_t id) const;
  // A way to test for a repeat before calling GetData.
  std::optional<int32_t> DuplicateId() const { return _duplicateId; }

 private:
  // Mission id to position in datas; consulted only when no id is repeated.
  std::unordered_map<int32_t, uint32_t> _dataDictionary;
  std::optional<int32_t> _duplicateId;
};

}  // namespace VantrelPuzzle::Data
