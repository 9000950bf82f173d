#pragma once
#include <string>

#include "engine/ui/Signal.h"
#include "engine/ui/elements/VisualElement.h"

namespace Engine::UIElements {

// A text element; its font size is the style's, in pixels (the toolkit's
// default when unset).
class Label : public VisualElement {
 public:
  static constexpr float DefaultFontSize = 12.0f;
  Label() = default;
  explicit Label(std::string value) : text(std::move(value)) {}
  std::string text;
  float fontSize() const { return style.fontSize >= 0.0f ? style.fontSize : DefaultFontSize; }
};

// Clicked only while enabled in the hierarchy.
class Button : public VisualElement {
 public:
  std::string text;
  Signal<> clicked;
  // A press and release over the button.
  void Click();
};

// A value shown as a check mark; changes by the user notify, set-ups need not.
class Toggle : public VisualElement {
 public:
  std::string label;
  bool value() const { return value_; }
  void SetValueWithoutNotify(bool v) { value_ = v; }
  // Notifies only a change.
  void SetValue(bool v);
  // What a tap does: flips the value while enabled in the hierarchy.
  void Tap();
  Signal<bool> valueChanged;

 private:
  bool value_ = false;
};

// A one-line text field.
class TextField : public VisualElement {
 public:
  std::string value() const { return value_; }
  void SetValueWithoutNotify(std::string v) { value_ = std::move(v); }
  void SetValue(std::string v);
  Signal<const std::string&> valueChanged;

 private:
  std::string value_;
};

}  // namespace Engine::UIElements
