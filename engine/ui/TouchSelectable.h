#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Signal.h"

namespace Engine {

// A world object a finger selects by tapping it and deselects by tapping
// elsewhere; tests and the console select it as a finger would.
class TouchSelectable : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, TouchSelectable)
  ENGINE_COMPONENT(TouchSelectable)

  Signal<> onSelect;
  Signal<> onDeselect;

  bool isSelected() const { return _selected; }
  // Raises onSelect on every tap, selected or not: a second tap acts again.
  void Select() {
    _selected = true;
    onSelect.Invoke();
  }
  void Deselect() {
    if (!_selected) return;
    _selected = false;
    onDeselect.Invoke();
  }

  // The twist gesture: a finger dragging round the object. While the
  // component is enabled each move reports the drag's current angle (degrees)
  // and the lift ends it; a disabled one hears neither.
  Signal<float> onTwist;
  Signal<> onTwistEnd;
  void Twist(float angle) {
    if (!isActiveAndEnabled()) return;
    _twisting = true;
    onTwist.Invoke(angle);
  }
  void EndTwist() {
    const bool was = _twisting;
    _twisting = false;
    if (was && isActiveAndEnabled()) onTwistEnd.Invoke();
  }
  bool isTwisting() const { return _twisting; }

 private:
  bool _selected = false;
  bool _twisting = false;
};

}  // namespace Engine
