#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Dialogue {

// Fires a key set on a scene object each time the object is enabled, and
// again on demand; without a dialogue manager it does nothing.
class TriggerQuestDialogue : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue, TriggerQuestDialogue)
  ENGINE_COMPONENT(TriggerQuestDialogue)

  std::string triggerId;
  // Set by scenes; the object's enable fires the key whatever its value.
  bool autoRun = false;

  void Trigger() { _Trigger(); }

 protected:
  void OnEnable() override { _Trigger(); }

 private:
  void _Trigger();
};

}  // namespace VantrelPuzzle::Dialogue
