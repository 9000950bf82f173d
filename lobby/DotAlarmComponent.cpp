#include "lobby/DotAlarmComponent.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::Lobby {

void DotAlarmComponent::OnEnable() {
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
  _token = controller->GetAlarm(_alarmType).Subscribe([self] {
    // A badge destroyed without being disabled is skipped.
    if (DotAlarmComponent* badge = self.Get()) badge->_UpdateInfo();
  });
  _subscribedType = _alarmType;
  _UpdateInfo();
}

void DotAlarmComponent::_RemoveAlaramElement() {
  if (_token == 0) return;
  DotAlarmController* controller = DotAlarmController::Instance();
  if (controller && controller->HasEntry(_subscribedType)) controller->GetAlarm(_subscribedType).Unsubscribe(_token);
  _token = 0;
  _subscribedType = DotALARM_TYPE::MAX;
}

void DotAlarmComponent::_UpdateInfo() {
  DotAlarmController* controller = DotAlarmController::Instance();
  if (!controller || !controller->HasEntry(_alarmType)) {
    Drovane::Utils::SetObjectActive(_alarmRoot, false);
    return;
  }
  const DotAlarmData& alarm = controller->GetAlarm(_alarmType);
  if (alarm.Count() < 1) {
    Drovane::Utils::SetObjectActive(_alarmRoot, false);
    return;
  }
  Drovane::Utils::SetObjectActive(_alarmRoot, true);
  const int color = static_cast<int>(alarm.AlarmColor);
  if (_showType == DotALARM_SHOW_TYPE::Active) {
    for (auto& label : _countTxts)
      if (Engine::Text* t = label.Get()) Drovane::Utils::SetObjectActive(t->gameObject(), false);
  } else {
    const std::string count = std::to_string(alarm.Count());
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
  _token = 0;
  _subscribedType = DotALARM_TYPE::MAX;
}

}  // namespace VantrelPuzzle::Lobby
