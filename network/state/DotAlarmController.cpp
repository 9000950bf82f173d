/*
 * Keeps a count and colour per alarm type and tells subscribers about each write. A write goes
 * into the log first, then into the entry, which calls its subscribers on the spot.
 */
#include "network/state/DotAlarmController.h"

#include <algorithm>

namespace VantrelPuzzle::Lobby {

void DotAlarmData::UpdateCount(int32_t count, DotALARM_COLOR color) {
  AlarmColor = color;
  _count = count;
  // A subscriber dropped by an earlier one in this round is still called once, from the copy.
  auto snapshot = onChangeElement;
  for (auto& [token, callback] : snapshot)
    if (callback) callback();
}

DotAlarmData::Token DotAlarmData::Subscribe(Callback callback) {
  Token token = _next++;
  onChangeElement.emplace_back(token, std::move(callback));
  return token;
}

void DotAlarmData::Unsubscribe(Token token) {
  std::erase_if(onChangeElement, [token](const auto& s) { return s.first == token; });
}

DotAlarmData& DotAlarmController::GetAlarm(DotALARM_TYPE type) {
  // Map nodes do not move on insertion, so the reference holds until Remove clears the map.
  return _dicAlarmElement.try_emplace(type, type).first->second;
}

void DotAlarmController::UpdateAlarm(DotALARM_TYPE type, int32_t count, DotALARM_COLOR color) {
  _writes.push_back({type, count, color});
  GetAlarm(type).UpdateCount(count, color);
}

void DotAlarmController::RemoveAlarm(DotALARM_TYPE type) {
  auto it = _dicAlarmElement.find(type);
  if (it == _dicAlarmElement.end()) return;
  _writes.push_back({type, 0, DotALARM_COLOR::Red});
  // The entry stays, so its subscribers hear later updates too.
  it->second.UpdateCount(0, DotALARM_COLOR::Red);
}

bool DotAlarmController::IsAlarmActive(DotALARM_TYPE type) const {
  auto it = _dicAlarmElement.find(type);
  return it != _dicAlarmElement.end() && it->second.IsActive();
}

void DotAlarmController::Remove() {
  for (auto& [type, data] : _dicAlarmElement) data.Remove();
  _dicAlarmElement.clear();
}

void DotAlarmController::Awake() { _instance = this; }

void DotAlarmController::OnDestroy() {
  // A controller that woke later keeps its place.
  if (_instance == this) _instance = nullptr;
}

}  // namespace VantrelPuzzle::Lobby
