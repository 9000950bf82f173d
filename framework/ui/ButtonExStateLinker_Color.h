/*
 * Maps each button state to a colour for the graphic beside it; the button needs to know only
 * SetState from the base class.
 */
#pragma once
#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "framework/ui/ButtonExStateLinker_Base.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Colours the graphic on its own object after the button's state.
class ButtonExStateLinker_Color : public ButtonExStateLinker_Base {
 public:
  ENGINE_COMPONENT(ButtonExStateLinker_Color)

  Engine::Color normal = Engine::Color::black();
  // A colour that is not set stays black, so its state paints the graphic black.
  Engine::Color highlighted = Engine::Color::black();
  Engine::Color pressed = Engine::Color::black();
  Engine::Color selected = Engine::Color::black();
  Engine::Color disabled = Engine::Color::black();

  void SetState(SelectionState selectionState) override;

 private:
  RuntimeField<Engine::Ref<Engine::Graphic>> _graphic;
};

}  // namespace Drovane
