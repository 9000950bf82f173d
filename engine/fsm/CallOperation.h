#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/fsm/FsmAction.h"

namespace Engine::Fsm {

// A component's operations by name, for state machines to call: components
// that offer some derive from this and register them.
class FsmOperationTarget {
 public:
  // One operation per name; a later one replaces it.
  void RegisterOperation(std::string name, std::function<void(const std::string& argument)> operation) {
    _operations[std::move(name)] = std::move(operation);
  }
  // False when no operation of that name is registered.
  bool CallOperation(std::string_view name, const std::string& argument);

 protected:
  ~FsmOperationTarget() = default;

 private:
  std::map<std::string, std::function<void(const std::string&)>, std::less<>> _operations;
};

// Action "CallOperation" {"operation": name, "argument": text (optional)}:
// on entry calls that operation on the nearest component offering it, on the
// runner's object or else up its parents, then fires FINISHED. An operation
// nobody offers is logged.
class CallOperation : public FsmAction {
 public:
  static constexpr const char* ClassName = "CallOperation";
  // Idempotent.
  static void Register();

  FsmString operation{this, "operation"};
  FsmString argument{this, "argument"};
  FsmEvent finished{this, "FINISHED"};

  void OnEnter() override;
};

}  // namespace Engine::Fsm
