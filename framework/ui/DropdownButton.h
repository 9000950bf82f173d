/*
 * Pairs a text label with a button component that is looked up on first use and then cached.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// One entry of a Dropdown's list.
class DropdownButton : public Engine::Component {
 public:
  ENGINE_COMPONENT(DropdownButton)

  Engine::Ref<Engine::Text> buttonText;

  // GetComponent runs only while the cached reference is unassigned. The result can be null, so
  // callers test it.
  Engine::Button* Button() {
    if (!_button->IsAssigned()) *_button = GetComponent<Engine::Button>();
    return _button->Get();
  }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  RuntimeField<Engine::Ref<Engine::Button>> _button;
};

}  // namespace Drovane
