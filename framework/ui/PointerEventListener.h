#pragma once
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/ui/Signal.h"

namespace Drovane {

// Passes the pointer click, down and up of its object on as events.
class PointerEventListener : public Engine::Component,
                             public Engine::IPointerClickHandler,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler {
 public:
  ENGINE_COMPONENT(PointerEventListener)

  Engine::Signal<> onClick;
  Engine::Signal<> onDown;
  Engine::Signal<> onUp;

  void OnPointerClick(Engine::PointerEventData&) override { onClick.Invoke(); }
  void OnPointerDown(Engine::PointerEventData&) override { onDown.Invoke(); }
  void OnPointerUp(Engine::PointerEventData&) override { onUp.Invoke(); }
};

}  // namespace Drovane
