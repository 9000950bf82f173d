/*
 * Turns alarm counts held by the shared DotAlarmController into dots that are shown or hidden. One
 * component adds up the counts for its collection type each time it is enabled and keeps no
 * subscription. The followers instead subscribe to a single alarm, chosen by collection type or
 * category, and refresh their root object on each callback. Switching a follower runs in a fixed
 * order: unregister, store the new choice, register, refresh.
 */
#include "hero/collection/CollectionRedDots.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace VantrelPuzzle::Collection {

namespace {

using Lobby::DotALARM_TYPE;

int32_t CountOf(Lobby::DotAlarmController& alarms, std::initializer_list<DotALARM_TYPE> types) {
  int32_t sum = 0;
  for (DotALARM_TYPE type : types) sum += alarms.GetAlarm(type).Count();
  return sum;
}

}  // namespace

void CollectionRedDot::OnEnable() {
  Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance();
  if (!alarms) return;
  int32_t sum = 0;
  switch (collectionType) {
    case CollectionType::Equipment:
      sum = CountOf(*alarms, {DotALARM_TYPE::도감_장비_성장, DotALARM_TYPE::도감_장비_획득_보상});
      break;
    case CollectionType::Mount:
      sum = CountOf(*alarms, {DotALARM_TYPE::도감_마운트_성장, DotALARM_TYPE::도감_마운트_획득_보상});
      break;
    case CollectionType::All:
      sum = CountOf(*alarms, {DotALARM_TYPE::도감_장비_성장, DotALARM_TYPE::도감_마운트_성장,
                              DotALARM_TYPE::도감_장비_획득_보상, DotALARM_TYPE::도감_마운트_획득_보상});
      break;
    default:
      // Any other type leaves the dot in whatever state it already had.
      return;
  }
  // Counts of 0 and 2 sum to 2 and show the dot; a sum of 0 hides it.
  if (Engine::GameObject* dot = redDot.Get()) dot->SetActive(sum > 0);
}

void CollectionRedDot::RemapReferences(const Engine::CloneMap& map) { map.Remap(redDot); }

void CollectionAlarmFollower::UnRegisterAlarm() {
  if (alarmElement)
    if (Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance())
      alarms->GetAlarm(*alarmElement).Unsubscribe(_token);
  // Cleared even when the controller is gone, so a repeated call does nothing.
  alarmElement.reset();
  _token = 0;
}

// Overwrites the element and token, so a previous subscription must be dropped first or it could
// no longer be cancelled.
void CollectionAlarmFollower::_RegisterAlarm(std::optional<DotALARM_TYPE> type) {
  Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance();
  if (!type || !alarms) return;
  alarmElement = type;
  // The callback captures a Ref and checks it on each call, rather than relying on a raw this
  // pointer.
  Engine::Ref<CollectionAlarmFollower> self(this);
  _token = alarms->GetAlarm(*type).Subscribe([self] {
    if (CollectionAlarmFollower* me = self.Get()) me->_UpdateInfo();
  });
}

void CollectionAlarmFollower::_UpdateInfo() {
  Engine::GameObject* root = alarmRoot.Get();
  if (!root) return;
  Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance();
  // With no registered alarm the root is hidden, not left as it was.
  root->SetActive(alarmElement && alarms && alarms->GetAlarm(*alarmElement).Count() > 0);
}

void CollectionAlarmFollower::RemapReferences(const Engine::CloneMap& map) { map.Remap(alarmRoot); }

void DotAlarmForCollection::SetCollectionType(CollectionType type) {
  UnRegisterAlarm();
  collectionType = type;
  if (type == CollectionType::Mount)
    _RegisterAlarm(mountAlarmType);
  else if (type == CollectionType::Equipment)
    _RegisterAlarm(equipAlarmType);
  // All registers nothing, so this refresh hides the root.
  _UpdateInfo();
}

void DotAlarmForCollectionCategory::SetCollectionCategory(CollectionCategoryType category) {
  UnRegisterAlarm();
  collectionCategoryType = category;
  _RegisterAlarm(category == CollectionCategoryType::Growth ? growthAlarmType : baseAlarmType);
  _UpdateInfo();
}

}  // namespace VantrelPuzzle::Collection
