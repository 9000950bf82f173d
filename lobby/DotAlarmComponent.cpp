/*
 * Shows or hides a badge according to one alarm entry owned by DotAlarmController. Enabling
 * subscribes to the entry and draws once; later notifications run _UpdateInfo, and disabling,
 * destroying or changing the type ends the subscription. The stored entry pointer can outlive its
 * entry, so drawing and unsubscribing both go through _LiveElement first.
 */
#include "lobby/DotAlarmComponent.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::Lobby {

void DotAlarmComponent::OnEnable() {
  // Dropping any earlier subscription first keeps the badge at one, even if ChangeAlarmType
  // subscribed it before it was enabled.
  _RemoveAlaramElement();
  _Subscribe();
}

void DotAlarmComponent::OnDisable() { _RemoveAlaramElement(); }

void DotAlarmComponent::OnDestroy() { _RemoveAlaramElement(); }

void DotAlarmComponent::ChangeAlarmType(DotALARM_TYPE type) {
  _RemoveAlaramElement();
  _alarmType = type;
  _Subscribe();
}

void DotAlarmComponent::_Subscribe() {
  DotAlarmController* controller = DotAlarmController::Instance();
  if (!controller) {
    Drovane::Utils::SetObjectActive(_alarmRoot, false);
    return;
  }
  Engine::Ref<DotAlarmComponent> self(this);
  _alarmElement = &controller->GetAlarm(_alarmType);
  _token = _alarmElement->Subscribe([self] {
    // A badge destroyed without being disabled is skipped.
    if (DotAlarmComponent* badge = self.Get()) badge->_UpdateInfo();
  });
  // Kept apart from the public _alarmType, which can be changed while subscribed; the later lookup
  // needs the type that was really used.
  _subscribedType = _alarmType;
  _UpdateInfo();
}

// The stored pointer is only compared, not read through, since its entry may be gone. An entry
// rebuilt at another address fails the comparison and gives null.
DotAlarmData* DotAlarmComponent::_LiveElement() const {
  DotAlarmController* controller = DotAlarmController::Instance();
  if (!_alarmElement || !controller || !controller->HasEntry(_subscribedType)) return nullptr;
  DotAlarmData* entry = &controller->GetAlarm(_subscribedType);
  return entry == _alarmElement ? entry : nullptr;
}

void DotAlarmComponent::_RemoveAlaramElement() {
  // Tokens are unique for the process, so an entry rebuilt at the same
  // address never loses another badge's subscription here.
  if (DotAlarmData* entry = _LiveElement()) entry->Unsubscribe(_token);
  _alarmElement = nullptr;
  _token = 0;
  _subscribedType = DotALARM_TYPE::MAX;
}

void DotAlarmComponent::_UpdateInfo() {
  const DotAlarmData* alarm = _LiveElement();
  if (!alarm || alarm->Count() < 1) {
    Drovane::Utils::SetObjectActive(_alarmRoot, false);
    return;
  }
  Drovane::Utils::SetObjectActive(_alarmRoot, true);
  // The colour doubles as an index into both lists: colour 1 turns on element 1 and turns off the
  // rest. A colour beyond a list's end leaves all of that list off.
  const int color = static_cast<int>(alarm->AlarmColor);
  if (_showType == DotALARM_SHOW_TYPE::Active) {
    for (auto& label : _countTxts)
      if (Engine::Text* t = label.Get()) Drovane::Utils::SetObjectActive(t->gameObject(), false);
  } else {
    const std::string count = std::to_string(alarm->Count());
    for (size_t i = 0; i < _countTxts.size(); ++i) {
      Engine::Text* t = _countTxts[i].Get();
      if (!t) continue;
      Drovane::Utils::SetObjectActive(t->gameObject(), static_cast<int>(i) == color);
      t->SetText(count);
    }
  }
  for (size_t i = 0; i < _alarmObjs.size(); ++i)
    Drovane::Utils::SetObjectActive(_alarmObjs[i], static_cast<int>(i) == color);
}

void DotAlarmComponent::RemapReferences(const Engine::CloneMap& map) {
  for (auto& o : _alarmObjs) map.Remap(o);
  for (auto& t : _countTxts) map.Remap(t);
  map.Remap(_alarmRoot);
  // A copy starts unsubscribed; its own enabling subscribes it.
  _alarmElement = nullptr;
  // The copied token belongs to the source badge, so it is cleared without Unsubscribe, which
  // would end the source's subscription.
  _token = 0;
  _subscribedType = DotALARM_TYPE::MAX;
}

}  // namespace VantrelPuzzle::Lobby
