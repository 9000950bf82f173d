#pragma once
#include "engine/Routine.h"
#include "engine/ui/Signal.h"
#include "framework/ui/ButtonEx.h"

namespace Drovane {

// Press and hold: a release within 1 s raises the short press; a hold of 1 s
// raises the long press once, at the 1 s mark, and the release then raises nothing.
class PressStateButton : public ButtonEx {
 public:
  ENGINE_COMPONENT(PressStateButton)

  static constexpr float HoldSeconds = 1.0f;

  Engine::Signal<> _onClick;
  Engine::Signal<> _onClickPress;

  void Awake() override;
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;

 private:
  Engine::Routine _HoldRoutine();

  RuntimeField<Engine::Coroutine> _pressRoutine;
};

}  // namespace Drovane
