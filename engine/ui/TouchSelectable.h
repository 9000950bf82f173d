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

 private:
  bool _selected = false;
};

}  // namespace Engine
