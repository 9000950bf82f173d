#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "story/trigger/TriggerObjectBase.h"

namespace VantrelPuzzle::Trigger {

// A control's tutorial touch target: its focus highlight shows while started;
// a touch ends it and then runs the screen's own handler.
class TriggerTouchButton : public TriggerObjectBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerTouchButton)
  ENGINE_COMPONENT(TriggerTouchButton)

  Engine::Ref<Engine::GameObject> focusObject;
  bool sendClickEventToUnderUI = true;
  bool sendDownUpEvent = false;
  std::function<void()> customClickHandler;

  void OnClick();
};

}  // namespace VantrelPuzzle::Trigger
