#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Signal.h"

namespace Engine {

// A one-line text input. Text arrives from the device's keyboard (or a
// script) into the focused field; one field holds the focus at a time.
class InputField : public Component {
 public:
  InputField() = default;
  InputField(const InputField&) = default;
  ~InputField() override;

  Signal<const std::string&> onValueChanged;
  // Editing ended (the keyboard's done key or the focus left).
  Signal<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value) { text_ = std::move(value); }

  void ActivateInputField();
  bool isFocused() const;
  // Ends editing: raises onEndEdit and drops the focus.
  void DeactivateInputField();
  // The focused field, or null.
  static InputField* Focused();

  void OnDisable() override;
  ENGINE_COMPONENT(InputField)

 private:
  std::string text_;
};

}  // namespace Engine
