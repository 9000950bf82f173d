/*
 * Keeps the registered ids and the enabled objects, and starts or ends objects as ids come and go.
 * Hooks and the listener run in the middle of these calls and may call back in, so the lists are
 * changed before anyone is told, and the walks allow for lists that change under them. Objects are
 * held by weak-style references that are tested before use.
 */
#include "story/trigger/TriggerManager.h"

#include <algorithm>

#include "story/trigger/TriggerObjectBase.h"

namespace VantrelPuzzle::Trigger {

std::function<void(TriggerEventId, bool registered)>& TriggerManager::OnTriggerChanged() {
  // There is a single slot: assigning a new listener replaces the old one.
  static std::function<void(TriggerEventId, bool)> listener;
  return listener;
}

void TriggerManager::RegistTrigger(TriggerEventId triggerId) {
  if (!IsAtivateTrigger(triggerId)) {
    _registered.push_back(triggerId);
    if (OnTriggerChanged()) OnTriggerChanged()(triggerId, true);
  }
  // Runs for a repeated id too, and starts waiting objects with any registered id, not just this
  // one.
  _TriggerEnabledObject();
}

void TriggerManager::UnRegistTrigger(TriggerEventId triggerId) {
  const auto at = std::find(_registered.begin(), _registered.end(), triggerId);
  if (at != _registered.end()) {
    _registered.erase(at);
    if (OnTriggerChanged()) OnTriggerChanged()(triggerId, false);
  }
  // Runs even if the id was not registered, so started objects that carry it still end.
  _UnTriggerEnabledObject(triggerId);
}

bool TriggerManager::IsAtivateTrigger(TriggerEventId triggerId) const {
  return std::find(_registered.begin(), _registered.end(), triggerId) != _registered.end();
}

void TriggerManager::RegistObject(TriggerObjectBase* tObj) {
  if (!tObj) return;
  // Dead references are cleared here, before the duplicate check.
  std::erase_if(_enabled, [](const Engine::Ref<TriggerObjectBase>& r) { return !r; });
  for (const auto& r : _enabled)
    if (r.Get() == tObj) return;
  _enabled.emplace_back(tObj);
}

void TriggerManager::UnRegistObject(TriggerObjectBase* tObj) {
  std::erase_if(_enabled, [tObj](const Engine::Ref<TriggerObjectBase>& r) { return !r || r.Get() == tObj; });
}

std::vector<TriggerObjectBase*> TriggerManager::EnabledObjects() const {
  std::vector<TriggerObjectBase*> out;
  for (const auto& r : _enabled)
    if (TriggerObjectBase* o = r.Get()) out.push_back(o);
  return out;
}

void TriggerManager::_TriggerEnabledObject() {
  // Backwards, reading the list afresh: objects a start hook enables land
  // behind the walk, ones it disables shorten it.
  for (size_t i = _enabled.size(); i-- > 0;) {
    // If a hook at index 4 cuts the list to two entries, indexes 3 and 2 are skipped and the walk
    // goes on at 1.
    if (i >= _enabled.size()) continue;
    TriggerObjectBase* o = _enabled[i].Get();
    // The id is tested again for each object, because an earlier start hook may have unregistered
    // it.
    if (!o || o->_enableTrigger || !IsAtivateTrigger(o->triggerEventId)) continue;
    o->_OnStartTrigger();
  }
}

void TriggerManager::_UnTriggerEnabledObject(TriggerEventId triggerId) {
  // A snapshot: end hooks may disable objects and so shorten the list.
  std::vector<Engine::Ref<TriggerObjectBase>> ending;
  for (const auto& r : _enabled)
    if (r && r->triggerEventId == triggerId) ending.push_back(r);
  // Both conditions are read at the moment of ending: an earlier end hook may have destroyed this
  // object or ended it already.
  for (const auto& r : ending)
    if (TriggerObjectBase* o = r.Get(); o && o->_enableTrigger) o->_OnEndTrigger();
}

}  // namespace VantrelPuzzle::Trigger
