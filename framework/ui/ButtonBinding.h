#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Drovane {

// The name of the handler a window bound to its button: scripted runs press
// buttons by these names, so every window binds through `Bind`.
class ButtonBinding : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, ButtonBinding)
  ENGINE_COMPONENT(ButtonBinding)

  std::string handler;

  // Adds `onClick` as the button's layout listener and names it. Nothing for
  // a missing button.
  static void Bind(Engine::Button* button, const std::string& handler, std::function<void()> onClick);
  // The buttons under `root` (inactive ones too) bound to `handler`, in
  // hierarchy order.
  static std::vector<Engine::Button*> Find(Engine::GameObject* root, const std::string& handler);
};

}  // namespace Drovane
