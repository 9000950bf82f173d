#pragma once
// Small helpers shared by the building, production and search files of the mirror.
#include <cstdint>
#include <vector>

#include "data/DataTable.h"
#include "network/state/DotAlarmController.h"

namespace VantrelPuzzle::Network::RanchSearch {

inline const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// Count in red, or removed at 0; nothing without a red-dot controller.
inline void SetOrRemoveAlarm(Lobby::DotALARM_TYPE type, int32_t count) {
  auto* alarms = Lobby::DotAlarmController::Instance();
  if (!alarms) return;
  if (count > 0)
    alarms->UpdateAlarm(type, count, Lobby::DotALARM_COLOR::Red);
  else
    alarms->RemoveAlarm(type);
}

// The decoded model cannot tell an absent list from an empty one; both count as absent,
// as a decoded empty list is null on the wire.
template <class T>
const std::vector<T>* ListOrNull(const std::vector<T>& list) {
  return list.empty() ? nullptr : &list;
}

}  // namespace VantrelPuzzle::Network::RanchSearch
