#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "story/trigger/TriggerEventId.h"

namespace VantrelPuzzle::Trigger {

// Base of every tutorial trigger object: the id it answers to and whether it
// is started. Screens set the id at run time (a binder, a search spot).
class TriggerObjectBase : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerObjectBase)

  TriggerEventId triggerEventId{};

  bool enableTrigger() const { return _enableTrigger; }
  void enableTrigger(bool value) { _enableTrigger = value; }

  void Trigger() { _OnStartTrigger(); }
  void Untrigger() { _OnEndTrigger(); }

 protected:
  virtual void _OnStartTrigger() { _enableTrigger = true; }
  virtual void _OnEndTrigger() { _enableTrigger = false; }

 private:
  bool _enableTrigger = false;
};

}  // namespace VantrelPuzzle::Trigger
