/*
 * Mirrors the server's search maps and capture missions, and derives red dots and level-up marks
 * from them. Changes to the search records end in CheckSearchMapDotAlarm, which recounts the
 * badges from scratch. Mission progress is kept per map and level, reward times per map alone, and
 * both are checked against the static tables through CaptureMissionRow. ApplyCaptureMissionUpdate
 * is where a server notice enters: it merges the records, and on a level-up it counts the last
 * capture locally and marks the map until IsSearchAreaLevelUpOn consumes the mark.
 */
#include <algorithm>
#include <array>
#include <exception>

#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/GameTime.h"
#include "engine/core/Log.h"
#include "network/state/ISearchBattleInfo.h"
#include "network/state/RanchSearchSupport.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DotALARM_TYPE;
using RanchSearch::SetOrRemoveAlarm;
using RanchSearch::Tables;

namespace {

// Sizes the badge counters and bounds the map ids that can have one. Raising it also needs as many
// consecutive per-map values in DotALARM_TYPE, because the badge type is computed by adding an
// offset.
constexpr int32_t kSearchMapCount = 10;

// The capture mission row of a map's level, or null with a log line naming what is missing.
const Data::SearchCaptureMissionTableData* CaptureMissionRow(int32_t searchMapId, int32_t searchLevel,
                                                             const char* what) {
  // A missing root, level table or level row all end in the same null level, so one log line
  // covers the three. The caller's text in what closes each message and tells the consequence.
  const Data::DataTable* root = Tables();
  const Data::SearchLevelData* level =
      root && root->searchLevelTable ? root->searchLevelTable->GetSearchLevelData(searchMapId, searchLevel) : nullptr;
  if (!level) {
    Engine::Log::Errorf("mirror: search map {} has no level row {}; {}", searchMapId, searchLevel, what);
    return nullptr;
  }
  const Data::SearchCaptureMissionTableData* mission = nullptr;
  // A throwing lookup is turned into a log line and null, so callers have a single failure case to
  // handle.
  try {
    mission =
        root->searchCaptureMissionTable ? root->searchCaptureMissionTable->GetData(level->CaptureMission) : nullptr;
  } catch (const std::exception& e) {
    Engine::Log::Errorf("mirror: capture mission {} of search map {} level {}: {}; {}", level->CaptureMission,
                        searchMapId, searchLevel, e.what(), what);
    return nullptr;
  }
  if (!mission)
    Engine::Log::Errorf("mirror: search map {} level {} names capture mission {}, which has no row; {}", searchMapId,
                        searchLevel, level->CaptureMission, what);
  return mission;
}

}  // namespace

// ---- Search records ----

const PellowBase::SearchData* ServerDataContainer::GetSearchDataByMapId(int32_t mapId) const {
  // The result points into the held record and is not a copy; null means that no answer for this
  // map has been stored.
  if (!SearchData) return nullptr;
  auto it = SearchData->find(mapId);
  return it == SearchData->end() ? nullptr : &it->second;
}

int32_t ServerDataContainer::GetSearchLevel(int32_t mapId) const {
  const PellowBase::SearchData* data = GetSearchDataByMapId(mapId);
  // A map without a record counts as level 1, so mission lookups work before the first refresh
  // answer arrives.
  return data ? data->SearchLevel : 1;
}

const PellowBase::SearchSpotData* ServerDataContainer::GetSearchPointData(int32_t mapId, int32_t spotIndex) const {
  const PellowBase::SearchData* data = GetSearchDataByMapId(mapId);
  if (!data) return nullptr;
  for (const PellowBase::SearchSpotData& spot : data->ClearList)
    if (spot.SpotIndex == spotIndex) return &spot;
  return nullptr;
}

std::vector<PellowBase::SearchSpotData> ServerDataContainer::_CloneSpotDatas(
    const std::vector<PellowBase::SearchSpotData>& origin) {
  std::vector<PellowBase::SearchSpotData> copy;
  copy.reserve(origin.size());
  for (const PellowBase::SearchSpotData& s : origin) {
    PellowBase::SearchSpotData c;
    c.SpotIndex = s.SpotIndex;
    c.SearchGroupId = s.SearchGroupId;
    c.Clear = s.Clear;
    copy.push_back(c);
  }
  return copy;
}

// Replaces the whole record of the map, spot list included, and creates it if absent. The badges
// are recounted last, once the new expiry and spots are in place.
void ServerDataContainer::SetSearchData(const CG::GCSearchRefreshAnsPacket& ansPacket) {
  if (!SearchData) SearchData.emplace();
  PellowBase::SearchData& data = (*SearchData)[ansPacket.SearchMapId];
  data.SearchMapId = ansPacket.SearchMapId;
  data.SearchLevel = ansPacket.SearchLevel;
  data.SearchRefreshCount = ansPacket.SearchRefreshCount;
  data.ExpireTime = ansPacket.ExpireTime;
  data.ClearList = _CloneSpotDatas(ansPacket.SearchSpotDataList);
  CheckSearchMapDotAlarm();
}

void ServerDataContainer::SetSearchDataByChangeLevel(const CG::GCChangeSearchLevelAnsPacket& ansPacket) {
  if (!SearchData) SearchData.emplace();
  // A map without a record gets one with an empty spot list, which the badges read as nothing found.
  PellowBase::SearchData& data = (*SearchData)[ansPacket.SearchMapId];
  // An existing record keeps its spot list here; just the level, refresh count and expiry change.
  data.SearchMapId = ansPacket.SearchMapId;
  data.SearchLevel = ansPacket.SearchLevel;
  data.SearchRefreshCount = ansPacket.SearchRefreshCount;
  data.ExpireTime = ansPacket.ExpireTime;
  CheckSearchMapDotAlarm();
}

// Changes a spot that is already held and never adds one. An unknown map or spot index leaves both
// the data and the badges as they were.
void ServerDataContainer::UpdateSearchData(int32_t searchMapId, int32_t spotIndex, uint8_t clear) {
  if (!SearchData) return;
  auto it = SearchData->find(searchMapId);
  if (it == SearchData->end()) return;
  for (PellowBase::SearchSpotData& spot : it->second.ClearList) {
    if (spot.SpotIndex != spotIndex) continue;
    spot.Clear = clear;
    CheckSearchMapDotAlarm();
    return;
  }
}

// Rebuilds the badge numbers from the held records. With two open spots on map 3 and one on map 5,
// counters[2] is 2, counters[4] is 1 and the total is 3.
void ServerDataContainer::CheckSearchMapDotAlarm() const {
  std::array<int32_t, kSearchMapCount> counters{};
  const Engine::DateTime now = GameTime::UtcNow();
  if (SearchData) {
    for (const auto& [mapId, data] : *SearchData) {
      // A record whose expiry equals the current time already counts as expired. Nothing in this
      // method runs on a timer, so an expiry shows up at the next recount.
      if (!(data.ExpireTime > now)) continue;
      // An open spot has a non-zero index and Clear equal to 0; entries with index 0 are not
      // counted.
      const auto count =
          std::count_if(data.ClearList.begin(), data.ClearList.end(),
                        [](const PellowBase::SearchSpotData& s) { return s.SpotIndex != 0 && s.Clear == 0; });
      if (count <= 0) continue;
      // Checked before the array write, since mapId - 1 is used as the index. Maps with no open
      // spots have been skipped by now and cause no log line.
      if (mapId < 1 || mapId > kSearchMapCount) {
        Engine::Log::Errorf("mirror: search map {} has no red dot (maps 1-{}); its {} spots count nowhere", mapId,
                            kSearchMapCount, count);
        continue;
      }
      counters[static_cast<size_t>(mapId - 1)] = static_cast<int32_t>(count);
    }
  }
  int32_t sum = 0;
  for (int32_t i = 0; i < kSearchMapCount; ++i) {
    // Zero counts are passed on as well, so a map whose spots are all cleared or expired has its
    // badge updated too. Offset 0 belongs to map 1.
    SetOrRemoveAlarm(static_cast<DotALARM_TYPE>(static_cast<int32_t>(DotALARM_TYPE::탐색_발견_1지역_마운트_남음) + i),
                     counters[static_cast<size_t>(i)]);
    sum += counters[static_cast<size_t>(i)];
  }
  // The menu badge is raised along with the total but is not touched when the total is zero.
  if (sum > 0) {
    SetOrRemoveAlarm(DotALARM_TYPE::탐색_발견_마운트_남음, sum);
    SetOrRemoveAlarm(DotALARM_TYPE::메뉴_전투_확인, 1);
  } else {
    SetOrRemoveAlarm(DotALARM_TYPE::탐색_발견_마운트_남음, 0);
  }
}

// ---- Capture missions ----

PellowBase::SearchCaptureMissionData ServerDataContainer::CopyCaptureMissionData(
    const PellowBase::SearchCaptureMissionData& data) {
  return data;  // every field, as a value copy
}

PellowBase::SearchCaptureMissionRewardTimeData ServerDataContainer::CopyCaptureMissionRewardData(
    const PellowBase::SearchCaptureMissionRewardTimeData& data) {
  return data;  // every field, as a value copy
}

// Replaces the full list. Null leaves an empty list rather than an absent one. The old list is
// destroyed before the input is read, so datas must not point into it.
void ServerDataContainer::SetSearchCaptureMissionDatas(const std::vector<PellowBase::SearchCaptureMissionData>* datas) {
  _searchCaptureMissionDatas.emplace();
  if (!datas) return;
  for (const auto& d : *datas) _searchCaptureMissionDatas->push_back(CopyCaptureMissionData(d));
}

void ServerDataContainer::SetSearchCaptureMissionRewardDatas(
    const std::vector<PellowBase::SearchCaptureMissionRewardTimeData>* datas) {
  _searchCaptureMissionRewardTimeDatas.emplace();
  if (!datas) return;
  for (const auto& d : *datas) {
    // The held list was emptied above, so this lookup sees just the records accepted in this call
    // and catches repeats within the input.
    if (GetSearchCaptureMissionRewardData(d.SearchMapId)) {
      Engine::Log::Errorf("mirror: capture reward times list map {} twice; the first record is kept", d.SearchMapId);
      continue;
    }
    _searchCaptureMissionRewardTimeDatas->push_back(CopyCaptureMissionRewardData(d));
  }
}

// Map and level together form the key. A match is overwritten as a whole, so the caller must pass
// the complete capture counts and not a difference.
void ServerDataContainer::UpdateSearchCaptureMissionData(const PellowBase::SearchCaptureMissionData& data) {
  if (!_searchCaptureMissionDatas) _searchCaptureMissionDatas.emplace();
  for (auto& m : *_searchCaptureMissionDatas) {
    if (m.SearchMapId == data.SearchMapId && m.SearchLevel == data.SearchLevel) {
      m = CopyCaptureMissionData(data);
      return;
    }
  }
  _searchCaptureMissionDatas->push_back(CopyCaptureMissionData(data));
}

void ServerDataContainer::UpdateSearchCaptureMissionRewardData(
    const PellowBase::SearchCaptureMissionRewardTimeData& data) {
  if (!_searchCaptureMissionRewardTimeDatas) _searchCaptureMissionRewardTimeDatas.emplace();
  for (auto& r : *_searchCaptureMissionRewardTimeDatas) {
    if (r.SearchMapId != data.SearchMapId) continue;
    // The rewarded level never goes backwards: with level 4 held, an incoming 3 is ignored, while
    // 4 or 5 replaces the record. Accepting an equal level lets a new reward time through.
    if (data.RewardSearchLevel >= r.RewardSearchLevel) r = CopyCaptureMissionRewardData(data);
    return;
  }
  _searchCaptureMissionRewardTimeDatas->push_back(CopyCaptureMissionRewardData(data));
}

// Counts one capture towards the map's current level. Mounts that the level's mission row does not
// list are ignored, and a missing row stops the count after a log line.
void ServerDataContainer::UpdateSearchCaptureMissionMount(int32_t searchMapId, int32_t mountId) {
  const int32_t level = GetSearchLevel(searchMapId);
  const auto* row = CaptureMissionRow(searchMapId, level, "the capture is not counted");
  if (!row) return;
  if (std::find(row->MountId_array.begin(), row->MountId_array.end(), mountId) == row->MountId_array.end()) return;

  // Works on a copy because the lookup returns a pointer into the list that the update below
  // writes to. Without a held record, counting starts from an empty one for this map and level.
  PellowBase::SearchCaptureMissionData current;
  if (const auto* held = GetSearchCaptureMissionData(searchMapId, level)) {
    current = CopyCaptureMissionData(*held);
  } else {
    current.SearchMapId = searchMapId;
    current.SearchLevel = level;
  }
  // A mount not captured before starts at zero, so its first capture gives 1.
  ++current.CaptureMountMap[mountId];
  UpdateSearchCaptureMissionData(current);

  // Makes sure the following level has a record too. At level 2 the capture goes to level 2, and
  // level 3 gets an empty record, or keeps its held progress unchanged.
  PellowBase::SearchCaptureMissionData next;
  if (const auto* held = GetSearchCaptureMissionData(searchMapId, level + 1)) {
    next = CopyCaptureMissionData(*held);
  } else {
    next.SearchMapId = searchMapId;
    next.SearchLevel = level + 1;
  }
  UpdateSearchCaptureMissionData(next);
}

// The result points into the held list, and an append can move the records, so copy what is needed
// before calling an update method.
const PellowBase::SearchCaptureMissionData* ServerDataContainer::GetSearchCaptureMissionData(
    int32_t searchMapId, int32_t searchLevel) const {
  if (!_searchCaptureMissionDatas) return nullptr;
  for (const auto& m : *_searchCaptureMissionDatas)
    if (m.SearchMapId == searchMapId && m.SearchLevel == searchLevel) return &m;
  return nullptr;
}

const PellowBase::SearchCaptureMissionRewardTimeData* ServerDataContainer::GetSearchCaptureMissionRewardData(
    int32_t searchMapId) const {
  if (!_searchCaptureMissionRewardTimeDatas) return nullptr;
  for (const auto& r : *_searchCaptureMissionRewardTimeDatas)
    if (r.SearchMapId == searchMapId) return &r;
  return nullptr;
}

// Complete means that each listed mount has reached its required count. If the row asks for 2 and
// 1, captures of 3 and 1 pass, while 3 and 0 fail. Without a held progress record the answer is
// false.
bool ServerDataContainer::CheckSearchCaptureMissonClear(int32_t searchMapId, int32_t searchLevel) const {
  // A rewarded level needs no rows to be complete.
  if (const auto* reward = GetSearchCaptureMissionRewardData(searchMapId);
      reward && reward->RewardSearchLevel >= searchLevel)
    return true;
  const auto* row = CaptureMissionRow(searchMapId, searchLevel, "the mission counts as not complete");
  if (!row) return false;
  const auto* mission = GetSearchCaptureMissionData(searchMapId, searchLevel);
  if (!mission) return false;
  // Mounts and counts are paired by position, so the shorter array sets the limit. Surplus entries
  // are logged and then take no part in the check.
  const size_t n = std::min(row->MountId_array.size(), row->Count_array.size());
  if (row->MountId_array.size() != row->Count_array.size())
    Engine::Log::Warningf("mirror: capture mission of search map {} level {} lists {} mounts and {} counts",
                          searchMapId, searchLevel, row->MountId_array.size(), row->Count_array.size());
  for (size_t i = 0; i < n; ++i) {
    auto it = mission->CaptureMountMap.find(row->MountId_array[i]);
    const int32_t captured = it == mission->CaptureMountMap.end() ? 0 : it->second;
    if (captured < row->Count_array[i]) return false;
  }
  return true;
}

// Gives all held records the same next reward time and leaves their levels alone. Maps without a
// record do not get one.
void ServerDataContainer::UpdateAllSearchCaptureMissionReward(Engine::DateTime nextRewardTime) {
  if (!_searchCaptureMissionRewardTimeDatas) return;
  for (auto& r : *_searchCaptureMissionRewardTimeDatas) r.NextRewardTime = nextRewardTime;
}

const PellowBase::SearchCaptureMissionRewardTimeData* ServerDataContainer::GetCanRewardSearchCaptureMissionRewardData()
    const {
  if (!_searchCaptureMissionRewardTimeDatas) return nullptr;
  const Engine::DateTime now = GameTime::UtcNow();
  for (const auto& r : *_searchCaptureMissionRewardTimeDatas)
    if (r.NextRewardTime > now) return &r;
  return nullptr;
}

// Holds a map at most once, however many level-ups arrive before the mark is read, so a single
// erase is enough to consume it.
void ServerDataContainer::AddSearchAreaLevelUpState(int32_t mapId) {
  if (!_searchAreaLevelUpCheckList) _searchAreaLevelUpCheckList.emplace();
  auto& list = *_searchAreaLevelUpCheckList;
  if (std::find(list.begin(), list.end(), mapId) == list.end()) list.push_back(mapId);
}

// Reading the mark removes it: the first call after a level-up returns true and the next returns
// false. Call it once per display and keep the result.
bool ServerDataContainer::IsSearchAreaLevelUpOn(int32_t mapId) {
  if (!_searchAreaLevelUpCheckList) return false;
  auto& list = *_searchAreaLevelUpCheckList;
  auto it = std::find(list.begin(), list.end(), mapId);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The packet's mission record is stored just when there is no level-up. On a level-up the final
// capture is counted from the current battle instead, and the packet's reward record is merged
// before that.
void ServerDataContainer::ApplyCaptureMissionUpdate(const CG::GCUpdateCaptureMissionNotiPacket& packet) {
  if (packet.SearchCaptureMissionData && !packet.IsLevelUp)
    UpdateSearchCaptureMissionData(*packet.SearchCaptureMissionData);
  if (packet.SearchCaptureMissionRewardTimeData)
    UpdateSearchCaptureMissionRewardData(*packet.SearchCaptureMissionRewardTimeData);
  if (!packet.IsLevelUp) return;
  // Without a current battle, or with a map or mount id of zero or less, the capture is not
  // counted, but the level-up mark below is still handled. The count goes to the level SearchData
  // holds at this moment, so a level change stored earlier would shift it.
  if (const ISearchBattleInfo* battle = ISearchBattleInfo::Current()) {
    const int32_t mapId = battle->SearchMapId();
    const int32_t mountId = battle->SearchMountId();
    if (mapId > 0 && mountId > 0) UpdateSearchCaptureMissionMount(mapId, mountId);
  }
  // The mark takes its map id from the reward record and not from the battle, so without that
  // record there is no map to mark.
  if (!packet.SearchCaptureMissionRewardTimeData) {
    Engine::Log::Error("mirror: capture-mission level-up without a reward-time record; no level-up to show");
    return;
  }
  AddSearchAreaLevelUpState(packet.SearchCaptureMissionRewardTimeData->SearchMapId);
}

}  // namespace VantrelPuzzle::Network
