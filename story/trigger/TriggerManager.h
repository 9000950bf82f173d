#pragma once
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"
#include "story/trigger/TriggerEventId.h"

namespace VantrelPuzzle::Trigger {

class TriggerObjectBase;

// The ids the story currently waits for and every enabled trigger object.
// Registering an id starts the waiting objects that carry a registered id;
// unregistering ends the started objects with that id. The set-up that holds
// the other singletons makes it; trigger objects only look it up.
class TriggerManager : public Drovane::Singleton<TriggerManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerManager)
  ENGINE_COMPONENT(TriggerManager)

  void RegistTrigger(TriggerEventId triggerId);
  void UnRegistTrigger(TriggerEventId triggerId);
  bool IsAtivateTrigger(TriggerEventId triggerId) const;
  void TestTrigger(TriggerEventId triggerId) { RegistTrigger(triggerId); }
  void RegistObject(TriggerObjectBase* tObj);
  void UnRegistObject(TriggerObjectBase* tObj);

  const std::vector<TriggerEventId>& RegisteredTriggers() const { return _registered; }
  // The enabled objects still alive, in order of enabling.
  std::vector<TriggerObjectBase*> EnabledObjects() const;

  // Told when an id is newly registered (true) or leaves the list (false).
  static std::function<void(TriggerEventId, bool registered)>& OnTriggerChanged();

 private:
  void _TriggerEnabledObject();
  void _UnTriggerEnabledObject(TriggerEventId triggerId);

  std::vector<TriggerEventId> _registered;
  std::vector<Engine::Ref<TriggerObjectBase>> _enabled;
};

}  // namespace VantrelPuzzle::Trigger
