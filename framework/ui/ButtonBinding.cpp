/*
 * Attaches a click listener to a button together with a handler name, and later finds buttons by
 * that name.
 */
#include "framework/ui/ButtonBinding.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Drovane {

void ButtonBinding::Bind(Engine::Button* button, const std::string& handler, std::function<void()> onClick) {
  if (!button) return;
  // Each call adds another listener, while the name below is replaced, so a button bound twice
  // runs both and is found under the last name.
  button->onClick.AddPersistentListener(std::move(onClick));
  ButtonBinding* binding = button->gameObject()->GetComponent<ButtonBinding>();
  if (!binding) binding = button->gameObject()->AddComponent<ButtonBinding>();
  binding->handler = handler;
}

std::vector<Engine::Button*> ButtonBinding::Find(Engine::GameObject* root, const std::string& handler) {
  std::vector<Engine::Button*> out;
  if (!root) return out;
  for (ButtonBinding* binding : root->GetComponentsInChildren<ButtonBinding>(true))
    if (binding->handler == handler)
      if (auto* button = binding->gameObject()->GetComponent<Engine::Button>()) out.push_back(button);
  return out;
}

}  // namespace Drovane
