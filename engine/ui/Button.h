#pragma once
#include "engine/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine {

// A clickable widget: a left click on an active, interactable button raises onClick.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  Button(const Button&) = default;

  Signal<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  // The standard click: raises onClick when active and interactable.
  void Press();
  ENGINE_COMPONENT(Button)
};

}  // namespace Engine
