#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "framework/ui/BaseUI.h"

namespace Drovane {

// Windows as catalog templates of the kind "Window": params.class names the
// window class (its registered maker adds the window and its content to a UI
// object of that name), params.layer its layer.
class WindowTemplates {
 public:
  static constexpr const char* Kind = "Window";
  using Maker = std::function<BaseUI*(Engine::GameObject*, const nlohmann::json& params)>;

  static void Register(const std::string& className, Maker maker);
  template <typename T>
  static void Register() {
    Register(Engine::TypeName<T>::Short(), [](Engine::GameObject* go, const nlohmann::json&) { return go->AddComponent<T>(); });
  }
  static void RegisterKind();
  static Engine::GameObject* Build(const Engine::TemplateSpec& spec);

 private:
  static std::map<std::string, Maker>& Makers();
};

}  // namespace Drovane
