/*
 * Sets the id of a trigger object and switches the binder's own object on or off. The _dirty flag
 * links the calls: once it is set, Awake no longer hides the object.
 */
#include "story/trigger/TriggerBinder.h"

#include "framework/core/Utils.h"
#include "story/trigger/TriggerFns.h"

namespace VantrelPuzzle::Trigger {

void TriggerBinder::Awake() {
  // An operation before the first activation (the object was never active)
  // decided the object's state already.
  if (awakeDisable && !_dirty) Drovane::Utils::SetObjectActive(gameObject(), false);
  // A reference assigned beforehand wins; the component on this object is only the fallback.
  if (!triggerObject) triggerObject = Engine::Ref<TriggerObjectBase>(GetComponent<TriggerObjectBase>());
  _dirty = true;
}

// Leaves _dirty alone, so a later first Awake may still hide the object.
void TriggerBinder::SetEventId(TriggerEventId eventId) {
  if (TriggerObjectBase* t = triggerObject.Get()) t->triggerEventId = eventId;
}

void TriggerBinder::SetEventId(PellowBase::BuildingType buildingType) {
  _dirty = true;
  if (TriggerObjectBase* t = triggerObject.Get()) t->triggerEventId = TriggerFns::GetEventId(buildingType);
}

void TriggerBinder::EnableTriggerObject() {
  // Set before the activation, since that may run Awake, which would otherwise hide the object
  // again.
  _dirty = true;
  Drovane::Utils::SetObjectActive(gameObject(), true);
  _enableTrigger = true;
}

void TriggerBinder::DisableTriggerObject() {
  _dirty = true;
  Drovane::Utils::SetObjectActive(gameObject(), false);
  _enableTrigger = false;
}

}  // namespace VantrelPuzzle::Trigger
