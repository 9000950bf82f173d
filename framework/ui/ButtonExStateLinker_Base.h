#pragma once
#include "engine/Component.h"
#include "engine/ui/Selectable.h"

namespace Drovane {

using SelectionState = Engine::SelectionState;

// Told every visual state of the ButtonEx above it, so child graphics can
// follow the button's look.
class ButtonExStateLinker_Base : public Engine::Component {
 public:
  virtual void SetState(SelectionState selectionState) = 0;
};

}  // namespace Drovane
