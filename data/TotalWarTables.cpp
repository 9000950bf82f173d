/*
 * Loads the four total war tables from JSON and answers look-ups by season, battle and group id.
 * Each Load replaces the rows and then builds an index of pointers into them, so rows and index
 * must change together, and results handed out earlier end with the next Load. Look-ups by time
 * walk the season rows in sheet order and compare UTC times.
 */
#include "data/TotalWarTables.h"

#include "PellowEnums.h"
#include "data/TableErrors.h"

namespace VantrelPuzzle::Data {

namespace {

// Keeps sheet order inside each group. The index stores addresses of elements, so the vector must
// not grow, shrink or be replaced without calling this again.
template <class Row, class KeyOf>
void Groups(const std::vector<Row>& rows, std::unordered_map<int32_t, std::vector<const Row*>>& out, KeyOf keyOf) {
  out.clear();
  for (const Row& r : rows) out[keyOf(r)].push_back(&r);
}

// A group is created by its first row, so the returned list has at least one entry; an id without
// rows throws.
template <class Row>
const std::vector<const Row*>& Group(const std::unordered_map<int32_t, std::vector<const Row*>>& map, int32_t key,
                                     std::string_view rowName) {
  auto it = map.find(key);
  if (it == map.end()) throw KeyNotFoundError(std::string(rowName) + " - 잘못된 ID : " + std::to_string(key));
  return it->second;
}

}  // namespace

// A failing read throws before datas is assigned, which leaves the earlier rows and index in
// place.
void TotalWarSeasonTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<TotalWarSeasonData>(root, file, "datas");
  _dictionary.clear();
  for (const auto& r : datas) _dictionary[r.SeasonId] = &r;
}

const TotalWarSeasonData& TotalWarSeasonTable::GetData(int32_t seasonId) const {
  auto it = _dictionary.find(seasonId);
  if (it == _dictionary.end())
    throw KeyNotFoundError("VantrelPuzzle::Data::TotalWarSeasonData - 잘못된 ID : " + std::to_string(seasonId));
  return *it->second;
}

// The start is inclusive and the end exclusive. The window runs to the end of the reward time, so
// a season stays current after its play has ended. If windows overlap, the earlier row in the
// sheet wins.
const TotalWarSeasonData* TotalWarSeasonTable::TryGetCurrentSeasonData(Engine::DateTime compareTime) const {
  for (const auto& r : datas)
    if (r.StartTimeData().UTC <= compareTime && compareTime < r.EndRewardTimeData().UTC) return &r;
  return nullptr;
}

// Sheet order decides, not the distance in time: the rows have to be listed by start time for the
// result to be the nearest season.
const TotalWarSeasonData* TotalWarSeasonTable::TryGetNextSeasonData(Engine::DateTime compareTime) const {
  for (const auto& r : datas)
    if (compareTime < r.StartTimeData().UTC) return &r;
  return nullptr;
}

bool TotalWarSeasonTable::IsSeason(Engine::DateTime compareTime, const TotalWarSeasonData& season) {
  return season.StartTimeData().UTC <= compareTime && compareTime < season.EndTimeData().UTC;
}

// The start is not tested, so a time before the season also gives ChallengeTime.
// GetCurrentSeasonState first picks a season whose window holds the time.
TotalWarSeasonTable::UISeasonState TotalWarSeasonTable::GetSeasonState(Engine::DateTime compareTime,
                                                                       const TotalWarSeasonData& season) {
  if (compareTime < season.EndTimeData().UTC) return UISeasonState::ChallengeTime;
  if (season.EndTimeData().UTC < compareTime && compareTime < season.StartRewardTimeData().UTC)
    return UISeasonState::RankingCounting;
  return UISeasonState::RewardTakeTime;
}

TotalWarSeasonTable::UISeasonState TotalWarSeasonTable::GetCurrentSeasonState() const {
  const TotalWarSeasonData* season = TryGetCurrentSeasonData(GameTime::UtcNow());
  if (!season) return UISeasonState::NoSeason;
  return GetSeasonState(GameTime::UtcNow(), *season);
}

void TotalWarBattleTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<TotalWarBattleData>(root, file, "datas");
  Groups(datas, _dictionary, [](const TotalWarBattleData& r) { return r.BattleGroupId; });
}

const std::vector<const TotalWarBattleData*>& TotalWarBattleTable::GetAllDifficultDatas(int32_t battleGroupId) const {
  return Group(_dictionary, battleGroupId, "VantrelPuzzle::Data::TotalWarBattleData");
}

// Fails in two ways: an unknown group throws from GetAllDifficultDatas, while a known group
// without this difficulty gives null.
const TotalWarBattleData* TotalWarBattleTable::GetDifficultData(int32_t battleGroupId,
                                                                PellowBase::TotalWarDifficult difficult) const {
  for (const auto* r : GetAllDifficultDatas(battleGroupId))
    if (r->Difficult == difficult) return r;
  return nullptr;
}

// Id has no index, so this walks the rows, and the first match wins.
const TotalWarBattleData& TotalWarBattleTable::GetData(int32_t id) const {
  for (const auto& r : datas)
    if (r.Id == id) return r;
  throw KeyNotFoundError("StageTable - 잘못된 총력전 ID : " + std::to_string(id));
}

void TotalWarScoreRewardTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<TotalWarScoreRewardData>(root, file, "datas");
  Groups(datas, _dictionary, [](const TotalWarScoreRewardData& r) { return r.ScoreRewardGroupId; });
}
const std::vector<const TotalWarScoreRewardData*>& TotalWarScoreRewardTable::GetDatas(int32_t groupId) const {
  return Group(_dictionary, groupId, "VantrelPuzzle::Data::TotalWarScoreRewardData");
}

void TotalWarRankingRewardTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<TotalWarRankingRewardData>(root, file, "datas");
  Groups(datas, _dictionary, [](const TotalWarRankingRewardData& r) { return r.RankingRewardGroupId; });
}
const std::vector<const TotalWarRankingRewardData*>& TotalWarRankingRewardTable::GetDatas(int32_t groupId) const {
  return Group(_dictionary, groupId, "VantrelPuzzle::Data::TotalWarRankingRewardData");
}

}  // namespace VantrelPuzzle::Data
