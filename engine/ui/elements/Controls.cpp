/*
 * Setters store the new value before notifying and return early on an equal one, so a listener
 * writing the same value back does not loop.
 */
#include "engine/ui/elements/Controls.h"

namespace Engine::UIElements {

void Button::Click() {
  if (enabledInHierarchy()) clicked.Invoke();
}

void Toggle::SetValue(bool v) {
  if (v == value_) return;
  value_ = v;
  valueChanged.Invoke(v);
}

void Toggle::Tap() {
  if (enabledInHierarchy()) SetValue(!value_);
}

void TextField::SetValue(std::string v) {
  if (v == value_) return;
  value_ = std::move(v);
  valueChanged.Invoke(value_);
}

}  // namespace Engine::UIElements
