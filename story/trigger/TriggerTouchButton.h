#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "story/trigger/TriggerObjectBase.h"

namespace VantrelPuzzle::Trigger {

// A control's tutorial touch target: its focus highlight shows while started;
// a touch ends it, runs the screen's own handler and passes the touch on to
// the top-most control beneath. The touch area calling OnClick lies inside
// the focus object, so once the focus is hidden the ray cast finds the
// control beneath, not the touch area again.
class TriggerTouchButton : public TriggerObjectBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerTouchButton)
  ENGINE_COMPONENT(TriggerTouchButton)

  Engine::Ref<Engine::GameObject> focusObject;
  bool sendClickEventToUnderUI = true;
  bool sendDownUpEvent = false;
  std::function<void()> customClickHandler;

  void OnClick();
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
  void _OnStartTrigger() override;
  void _OnEndTrigger() override;

 private:
  // Shows or hides the presented object; a missing one is ignored.
  void _ActivateFocusObject();
  void _DeactivateFocusObject();
  void _SendClickEvent();
};

}  // namespace VantrelPuzzle::Trigger
