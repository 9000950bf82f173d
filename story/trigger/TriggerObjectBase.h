#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "story/trigger/TriggerEventId.h"

namespace VantrelPuzzle::Trigger {

// Base of every tutorial trigger object: the id it answers to and whether it
// is started. Enabled objects list themselves with the manager and start at
// once while their id is registered; ending one unregisters the id (ending
// every other started object with it) and hands the id's name to the story.
// Screens set the id at run time (a binder, a search spot).
class TriggerObjectBase : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerObjectBase)

  TriggerEventId triggerEventId{};

  bool enableTrigger() const { return _enableTrigger; }
  void enableTrigger(bool value) { _enableTrigger = value; }

  // Scene events (buttons, animation events, state machines) call these.
  void Trigger() { _OnStartTrigger(); }
  void Untrigger() { _OnEndTrigger(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Starts the object when its id is registered, started or not.
  void _CheckStart();
  virtual void _OnStartTrigger() { _enableTrigger = true; }
  // Without a manager nothing happens here: no key, the flag stays.
  virtual void _OnEndTrigger();

 private:
  friend class TriggerManager;
  bool _enableTrigger = false;
};

}  // namespace VantrelPuzzle::Trigger
