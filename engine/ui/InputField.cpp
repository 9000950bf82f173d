/*
 * Shares a single focus reference among the fields, so activating one takes the focus from
 * another.
 */
#include "engine/ui/InputField.h"

namespace Engine {
namespace {
Ref<InputField>& FocusedRef() {
  static Ref<InputField> focused;
  return focused;
}
}  // namespace

InputField::~InputField() {
  if (FocusedRef().Get() == this) FocusedRef() = Ref<InputField>();
}

void InputField::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() { FocusedRef() = this; }

bool InputField::isFocused() const { return FocusedRef().Get() == this; }

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // The focus goes before the signal, so a handler already sees the field as unfocused and a
  // nested deactivate returns at once.
  FocusedRef() = Ref<InputField>();
  onEndEdit.Invoke(text_);
}

InputField* InputField::Focused() {
  InputField* field = FocusedRef().Get();
  // A field on an inactive object is reported as null, though the reference itself stays.
  return field && field->gameObject()->activeInHierarchy() ? field : nullptr;
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace Engine
