#pragma once
#include <cstdint>
#include <functional>
#include <set>

#include "PellowFwd.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Network {

// What the game session's request operations (Ranch::RanchRequests,
// Battle::BattleStartRequests) read and write in the player state mirror. The
// mirror binds these at start-up (each owner its own entries); an unbound
// entry makes the step that needs it log and stop, never crash. Pointers returned are valid until the mirror next
// changes.
struct RequestOperationMirror {
  static RequestOperationMirror& Instance() {
    static RequestOperationMirror mirror;
    return mirror;
  }
  void Reset() { *this = RequestOperationMirror(); }

  // An unbound entry stops the step with a log line naming it.
  template <class F>
  static bool Bound(const F& f, const char* entry, const char* step) {
    if (f) return true;
    Engine::Log::Errorf("network: mirror has no {}; {} skipped", entry, step);
    return false;
  }

  // Exploration: the player's search data of a map, or null.
  std::function<const PellowBase::SearchData*(int32_t searchMapId)> GetSearchDataByMapId;

  // Buildings: the entry of BuildingMap, or null for a building the mirror does not hold.
  std::function<PellowBase::BuildingData*(int32_t buildingTableId)> FindBuilding;
  std::function<void()> ServerTimeSynchronize;

  // Station missions. StationMissionSlot gives StationMissionSlotData[slotIndex],
  // or null when slotIndex lies outside the slot array.
  std::function<const PellowBase::MissionData*(int32_t slotIndex)> StationMissionSlot;
  // A null mission is passed on as the answer carried it.
  std::function<void(const PellowBase::MissionData* missionData, bool refresh)> SetBuildingMissionData;
  std::function<void(int32_t count)> SetStationMissionCompleteCount;
  std::function<void(const std::set<int64_t>& characterIds)> AddStationMissionDispatchCharacters;
  std::function<void(const std::set<int64_t>& characterIds)> RemoveStationMissionDispatchCharacters;
  std::function<void(int32_t slotIndex)> SetBuildingMissionCountEnd;

  // Total war: the player's record (null when none) and the locally chosen difficulty.
  std::function<const PellowBase::TotalWarInfoData*()> TotalWarInfo;
  std::function<PellowBase::TotalWarDifficult()> TotalWarDifficultForLocalSelect;
};

}  // namespace VantrelPuzzle::Network
