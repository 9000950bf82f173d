/*
 * Maps window class names to makers and builds a window from a template spec: Register fills the
 * map, RegisterKind hooks Build into the engine, and Build looks the class up.
 */
#include "framework/scene/WindowTemplates.h"

#include "engine/core/Log.h"

namespace Drovane {

std::map<std::string, WindowTemplates::Maker>& WindowTemplates::Makers() {
  static std::map<std::string, Maker> makers;
  return makers;
}

// A second registration under the same name replaces the first.
void WindowTemplates::Register(const std::string& className, Maker maker) { Makers()[className] = std::move(maker); }

void WindowTemplates::RegisterKind() {
  if (!Engine::TemplateBuilders::Has(Kind)) Engine::TemplateBuilders::Register(Kind, &WindowTemplates::Build);
}

Engine::GameObject* WindowTemplates::Build(const Engine::TemplateSpec& spec) {
  // Without params.class the template's address serves as the class name.
  std::string cls = spec.params.is_object() ? spec.params.value("class", spec.address) : spec.address;
  auto it = Makers().find(cls);
  if (it == Makers().end()) {
    Engine::Log::Error("scene: no window class \"" + cls + "\" for the template \"" + spec.address + "\"");
    return nullptr;
  }
  // In scope until the return, so the maker and the layer assignment both run under it.
  Engine::DeferAwake defer;
  Engine::GameObject* go = Engine::GameObject::CreateUI(cls);
  BaseUI* ui = it->second(go, spec.params);
  if (ui && spec.params.is_object() && spec.params.contains("layer") && spec.params["layer"].is_number_integer())
    ui->layer = static_cast<UILayer>(spec.params["layer"].get<int>());
  return go;
}

}  // namespace Drovane
