/*
 * Copies one of five configured colours onto the graphic of its own object, without a fade.
 */
#include "framework/ui/ButtonExStateLinker_Color.h"

#include "engine/GameObject.h"

namespace Drovane {

void ButtonExStateLinker_Color::SetState(SelectionState selectionState) {
  // Looked up on the first state change and then reused.
  if (!_graphic->IsAssigned()) *_graphic = GetComponent<Engine::Graphic>();
  Engine::Graphic* graphic = _graphic->Get();
  // An object without a graphic is left alone, so the component does no harm there.
  if (!graphic) return;
  switch (selectionState) {
    case SelectionState::Normal:
      graphic->color = normal;
      break;
    case SelectionState::Highlighted:
      graphic->color = highlighted;
      break;
    case SelectionState::Pressed:
      graphic->color = pressed;
      break;
    case SelectionState::Selected:
      graphic->color = selected;
      break;
    case SelectionState::Disabled:
      graphic->color = disabled;
      break;
  }
}

}  // namespace Drovane
