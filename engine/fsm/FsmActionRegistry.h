#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/FsmAction.h"

namespace Engine::Fsm {

// Makes actions by class name; the graph file names them.
class FsmActionRegistry {
 public:
  using Factory = std::function<std::unique_ptr<FsmAction>()>;
  static void Register(const std::string& className, Factory factory);
  template <typename T>
  static void Register(const std::string& className) {
    Register(className, [] { return std::make_unique<T>(); });
  }
  static bool Has(const std::string& className);
  // Null for an unknown name.
  static std::unique_ptr<FsmAction> Create(const std::string& className);
  static std::vector<std::string> Names();

 private:
  static std::map<std::string, Factory>& Map();
};

}  // namespace Engine::Fsm
