/*
 * Loads the search design tables from JSON and answers look-ups by id, map and level. A Load
 * replaces the row vector first and then rebuilds the indexes over it, since the indexes hold row
 * positions or row addresses. Map and capture mission tables refuse repeated ids: Load only logs
 * and remembers the repeat, and GetData raises on it later. Level and group tables accept several
 * rows per map and hand out grouped lists. Pointers returned from here lead into the tables, so
 * they must not be used after the next Load.
 */
#include "data/SearchTables.h"

#include "data/localization/Localization.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Data {

namespace {

// The id map of a table that rejects repeated ids; the first repeat is kept to raise on use.
template <class Row>
void UniqueIndex(const std::vector<Row>& rows, std::unordered_map<int32_t, uint32_t>& index,
                 std::optional<int32_t>& duplicate, std::string_view file) {
  // Both outputs are reset first, so a reload with corrected rows also lifts the raise left by an
  // earlier load.
  index.clear();
  duplicate.reset();
  // emplace leaves an existing key alone, so the map keeps the first position of an id. Ids 3, 7,
  // 7, 3 give 3 at position 0 and 7 at position 1, and duplicate becomes 7, the first repeat met;
  // the later 3 does not replace it.
  for (uint32_t i = 0; i < rows.size(); ++i)
    if (!index.emplace(rows[i].Id, i).second && !duplicate) duplicate = rows[i].Id;
  // A repeat is reported once per load and does not stop the load; the look-ups are what raise.
  if (duplicate)
    Engine::Log::Error(std::string(file) + ": duplicate Id " + std::to_string(*duplicate) + "; every look-up raises");
}

// Never returns, so callers need no return statement after it. The id in the message is the
// repeated one, not the id the caller asked for.
[[noreturn]] void ThrowDuplicate(std::string_view table, int32_t id) {
  throw DuplicateKeyError(std::string(table) +
                          " - An item with the same key has already been added. Key: " + std::to_string(id));
}

}  // namespace

// Translates on each call and stores nothing, so the result follows whatever the localization
// holds at that moment.
std::string SearchMapData::LocalizedName() const { return Localization::GetLocalString(Name); }

void SearchMapTable::Load(const nlohmann::json& root, std::string_view file) {
  // If reading throws, the assignment does not happen and the old rows stay in step with the old
  // index.
  datas = ReadRowList<SearchMapData>(root, file, "datas");
  UniqueIndex(datas, _mapDictionary, _duplicateId, file);
}

const SearchMapData* SearchMapTable::GetData(int32_t id) const {
  // The check comes before the search, so even an id that is itself unique raises while the table
  // has a repeat.
  if (_duplicateId) ThrowDuplicate("SearchMapTable", *_duplicateId);
  auto it = _mapDictionary.find(id);
  // An unknown id is an ordinary null result; only repeated ids raise.
  return it == _mapDictionary.end() ? nullptr : &datas[it->second];
}

void SearchLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<SearchLevelData>(root, file, "datas");
  // The old lists point at rows the assignment above has just replaced, so they must go before new
  // addresses are added.
  _dictionary.clear();
  // The loop variable has to be a reference: the address kept is that of the row inside datas,
  // which no longer moves at this point. Rows of one map keep their sheet order.
  for (const auto& r : datas) _dictionary[r.MapId].push_back(&r);
}

const std::vector<const SearchLevelData*>* SearchLevelTable::GetSearchLevelDatas(int32_t mapId) const {
  auto it = _dictionary.find(mapId);
  return it == _dictionary.end() ? nullptr : &it->second;
}

// Scans the map's rows in sheet order, so the first row wins if a map repeats a level. An unknown
// map and an unknown level both give null.
const SearchLevelData* SearchLevelTable::GetSearchLevelData(int32_t mapID, int32_t searchLevel) const {
  if (auto* rows = GetSearchLevelDatas(mapID))
    for (auto* r : *rows)
      if (r->SearchLevel == searchLevel) return r;
  return nullptr;
}

void SearchGroupTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<SearchGroupData>(root, file, "datas");
  // The id index is built apart from the two groupings: a row with a repeated id still appears in
  // the map and level lists, though the id look-up does not reach it.
  IndexFirst(datas, _dictionary, [](const SearchGroupData& r) { return r.Id; });
  _groupDictionary.clear();
  _groupLevelDictionary.clear();
  // One pass fills both groupings. A row with MapId 2 and SearchLevel 3 lands in the list of map 2
  // and in the level 3 list of map 2, as the same address.
  for (const auto& r : datas) {
    _groupDictionary[r.MapId].push_back(&r);
    _groupLevelDictionary[r.MapId][r.SearchLevel].push_back(&r);
  }
}

const SearchGroupData* SearchGroupTable::GetSearchGroupData(int32_t searchGroupId) const {
  auto it = _dictionary.find(searchGroupId);
  return it == _dictionary.end() ? nullptr : &datas[it->second];
}

const std::vector<const SearchGroupData*>* SearchGroupTable::GetMapDatas(int32_t mapId) const {
  auto it = _groupDictionary.find(mapId);
  return it == _groupDictionary.end() ? nullptr : &it->second;
}

const SearchGroupTable::LevelMap* SearchGroupTable::GetSearchLevelData(int32_t mapId) const {
  auto it = _groupLevelDictionary.find(mapId);
  return it == _groupLevelDictionary.end() ? nullptr : &it->second;
}

const std::vector<const SearchGroupData*>* SearchGroupTable::GetSearchGroupData(int32_t mapId,
                                                                                int32_t searchLevel) const {
  // Goes through the map's levels first, then uses find rather than operator[], so asking for an
  // absent level does not create an empty list.
  const LevelMap* levels = GetSearchLevelData(mapId);
  if (!levels) return nullptr;
  auto it = levels->find(searchLevel);
  return it == levels->end() ? nullptr : &it->second;
}

void SearchCaptureMissionTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<SearchCaptureMissionTableData>(root, file, "datas");
  // Same rule as the map table: a repeated mission id turns GetData into a raise until a load
  // without repeats.
  UniqueIndex(datas, _dataDictionary, _duplicateId, file);
}

const SearchCaptureMissionTableData* SearchCaptureMissionTable::GetData(int32_t id) const {
  if (_duplicateId) ThrowDuplicate("SearchCaptureMissionTable", *_duplicateId);
  auto it = _dataDictionary.find(id);
  return it == _dataDictionary.end() ? nullptr : &datas[it->second];
}

}  // namespace VantrelPuzzle::Data
