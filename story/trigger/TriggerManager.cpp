#include "story/trigger/TriggerManager.h"

#include <algorithm>

namespace VantrelPuzzle::Trigger {

void TriggerManager::RegistTrigger(TriggerEventId triggerId) {
  if (!IsAtivateTrigger(triggerId)) _registered.push_back(triggerId);
}

void TriggerManager::UnRegistTrigger(TriggerEventId triggerId) {
  _registered.erase(std::remove(_registered.begin(), _registered.end(), triggerId), _registered.end());
}

bool TriggerManager::IsAtivateTrigger(TriggerEventId triggerId) const {
  return std::find(_registered.begin(), _registered.end(), triggerId) != _registered.end();
}

}  // namespace VantrelPuzzle::Trigger
