#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/fsm/FsmAction.h"
#include "engine/fsm/FsmGraph.h"

namespace Engine::Fsm {

// Runs one graph on its object: made from a checked graph, started once,
// one state active at a time. Every transition is logged.
class FsmRunner : public Component {
 public:
  ENGINE_TYPE_NAME(Engine::Fsm, FsmRunner)
  static constexpr int MaxTransitionsPerFrame = 64;

  struct Transition {
    std::string from;
    std::string slot;
    std::string to;
  };
  // Called after each transition (the new state is entered next).
  std::function<void(const Transition&)> OnTransition;

  // Builds the actions of a checked graph; false (logged) when an action
  // cannot be made or configured.
  bool Build(const FsmGraphDef& graph);
  // Set-up of every action, then the initial state is entered.
  void StartGraph();
  // Leaves the current state without a transition; nothing runs afterwards.
  void StopGraph();

  bool IsRunning() const { return _running; }
  const std::string& CurrentState() const { return _current; }
  FsmAction* CurrentAction() const;
  // The action of a state, or null.
  FsmAction* ActionOf(const std::string& state) const;
  template <typename T>
  T* FindAction() const {
    for (auto& s : _states)
      if (auto* a = dynamic_cast<T*>(s.action.get())) return a;
    return nullptr;
  }
  // States entered, in order (the initial one first).
  const std::vector<std::string>& StateHistory() const { return _history; }
  const std::string& GraphName() const { return _graphName; }

  // From FsmEvent::Fire.
  void Fire(FsmAction* action, const std::string& slot);

  // A named event to every running graph: a current state with a slot of
  // that name takes it. Each runner keeps the names it was sent.
  static void BroadcastEvent(const std::string& eventName);
  const std::vector<std::string>& ReceivedEvents() const { return _received; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> _received;
  struct State {
    std::string name;
    std::unique_ptr<FsmAction> action;
    std::map<std::string, std::string> transitions;
  };
  State* _Find(const std::string& name);
  void _Enter(const std::string& name);
  // Runs a hook of the current action, then follows the fired slots.
  void _RunHook(void (FsmAction::*hook)());
  void _Follow();

  std::string _graphName;
  std::vector<State> _states;
  std::string _initial;
  std::string _current;
  std::string _pendingSlot;
  FsmAction* _pendingFrom = nullptr;
  bool _inHook = false;
  bool _running = false;
  int _frame = -1;
  int _transitionsThisFrame = 0;
  std::vector<std::string> _history;
};

}  // namespace Engine::Fsm
