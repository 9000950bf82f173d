#pragma once
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"
#include "story/trigger/TriggerEventId.h"

namespace VantrelPuzzle::Trigger {

// The ids the story currently waits for. Trigger objects are not built here:
// registering only records the id.
class TriggerManager : public Drovane::Singleton<TriggerManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerManager)
  ENGINE_COMPONENT(TriggerManager)

  void RegistTrigger(TriggerEventId triggerId);
  void UnRegistTrigger(TriggerEventId triggerId);
  bool IsAtivateTrigger(TriggerEventId triggerId) const;
  void TestTrigger(TriggerEventId triggerId) { RegistTrigger(triggerId); }
  const std::vector<TriggerEventId>& RegisteredTriggers() const { return _registered; }

 private:
  std::vector<TriggerEventId> _registered;
};

}  // namespace VantrelPuzzle::Trigger
