/*
 * Keeps named factories in one shared map and builds objects from them. Build looks the name up
 * and runs its factory while a DeferAwake is alive; an unknown name, an empty factory or a
 * std::exception ends in a log line and null.
 */
#include "engine/TemplateRegistry.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
// The map is created on the first call, so a static initializer elsewhere can already register
// into it.
std::map<std::string, TemplateRegistry::Factory>& Map() {
  static std::map<std::string, TemplateRegistry::Factory> m;
  return m;
}
}  // namespace

void TemplateRegistry::Register(const std::string& name, Factory factory) { Map()[name] = std::move(factory); }
void TemplateRegistry::Unregister(const std::string& name) { Map().erase(name); }
bool TemplateRegistry::Has(const std::string& name) { return Map().count(name) > 0; }
void TemplateRegistry::Clear() { Map().clear(); }

std::vector<std::string> TemplateRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, f] : Map()) out.push_back(n);
  return out;
}

GameObject* TemplateRegistry::Build(const std::string& name) {
  auto it = Map().find(name);
  if (it == Map().end() || !it->second) {
    Log::Error("template: no template named '" + name + "'");
    return nullptr;
  }
  // The copy also keeps the callable alive if the factory replaces or removes its own entry while
  // it runs.
  Factory factory = it->second;  // the factory may register others
  DeferAwake defer;
  try {
    GameObject* go = factory();
    if (!go) Log::Error("template: factory of '" + name + "' built nothing");
    return go;
  } catch (const std::exception& ex) {
    Log::Exception("template: factory of '" + name + "' threw: " + ex.what());
    return nullptr;
  }
}

}  // namespace Engine
