/*
 * Ties an object's enabled time to the manager's list and reports a finished step to the dialogue.
 */
#include "story/trigger/TriggerObjectBase.h"

#include "story/DialogueManager.h"
#include "story/trigger/TriggerManager.h"

namespace VantrelPuzzle::Trigger {

void TriggerObjectBase::OnEnable() {
  if (TriggerManager::IsAssigned()) TriggerManager::Instance()->RegistObject(this);
  // Catches an id that was registered while this object was disabled.
  _CheckStart();
}

void TriggerObjectBase::OnDisable() {
  // Only leaves the list; the step is not ended and its id stays registered.
  if (TriggerManager::IsAssigned()) TriggerManager::Instance()->UnRegistObject(this);
}

void TriggerObjectBase::_CheckStart() {
  if (TriggerManager::IsAssigned() && TriggerManager::Instance()->IsAtivateTrigger(triggerEventId)) _OnStartTrigger();
}

void TriggerObjectBase::_OnEndTrigger() {
  // Without a manager nothing ends: the flag stays and the dialogue is not told.
  if (!TriggerManager::IsAssigned()) return;
  _enableTrigger = false;
  // This object's flag is already off: the pass ends only the others.
  TriggerManager::Instance()->UnRegistTrigger(triggerEventId);
  // Told last, when the id has already left the list.
  if (Dialogue::DialogueManager* dialogue = Dialogue::DialogueManager::Instance())
    dialogue->Trigger(TriggerEventIdText(triggerEventId));
}

}  // namespace VantrelPuzzle::Trigger
