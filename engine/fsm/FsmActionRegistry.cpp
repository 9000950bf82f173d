/*
 * Maps class names to factories, and each Create call runs the factory for a new action.
 */
#include "engine/fsm/FsmActionRegistry.h"

namespace Engine::Fsm {

std::map<std::string, FsmActionRegistry::Factory>& FsmActionRegistry::Map() {
  // Built on first use, so registering during static initialisation is possible.
  static std::map<std::string, Factory> map;
  return map;
}

void FsmActionRegistry::Register(const std::string& className, Factory factory) {
  // A second registration under the same name replaces the first.
  Map()[className] = std::move(factory);
}

bool FsmActionRegistry::Has(const std::string& className) { return Map().contains(className); }

std::unique_ptr<FsmAction> FsmActionRegistry::Create(const std::string& className) {
  auto it = Map().find(className);
  return it == Map().end() ? nullptr : it->second();
}

std::vector<std::string> FsmActionRegistry::Names() {
  std::vector<std::string> out;
  // Map order makes the list sorted.
  for (auto& [name, f] : Map()) out.push_back(name);
  return out;
}

}  // namespace Engine::Fsm
