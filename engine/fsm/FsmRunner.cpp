/*
 * Turns a graph definition into live actions and drives them one state at a time. Build creates
 * and configures the actions, StartGraph sets them all up and enters the initial state, and Update
 * runs the current action's hook. A fired slot is first only noted in _pendingSlot; _Follow makes
 * the transition once the hook has returned, so no transition happens in the middle of a hook.
 * Entering a state runs a hook that may fire again, so _Enter, _RunHook and _Follow can recurse
 * through several states within one frame.
 */
#include "engine/fsm/FsmRunner.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/core/Log.h"
#include "engine/fsm/FsmActionRegistry.h"

namespace Engine::Fsm {

bool FsmRunner::Build(const FsmGraphDef& graph) {
  _states.clear();
  _graphName = graph.fileName;
  _initial = graph.initial;
  for (const auto& def : graph.states) {
    State s;
    s.name = def.name;
    s.action = FsmActionRegistry::Create(def.action);
    if (!s.action) {
      Log::Error("fsm: " + _graphName + ": unknown action " + def.action);
      // A refused build leaves no states behind, so a later StartGraph returns without doing
      // anything.
      _states.clear();
      return false;
    }
    for (const auto& [member, value] : def.members) {
      std::string why;
      if (!s.action->Configure(member, value, why)) {
        Log::Error("fsm: " + _graphName + ": state " + def.name + ": " + why);
        _states.clear();
        return false;
      }
    }
    s.action->_runner = this;
    s.action->_stateName = def.name;
    s.transitions = def.transitions;
    _states.push_back(std::move(s));
  }
  return true;
}

FsmRunner::State* FsmRunner::_Find(const std::string& name) {
  for (auto& s : _states)
    if (s.name == name) return &s;
  return nullptr;
}

FsmAction* FsmRunner::CurrentAction() const { return ActionOf(_current); }

FsmAction* FsmRunner::ActionOf(const std::string& state) const {
  for (auto& s : _states)
    if (s.name == state) return s.action.get();
  return nullptr;
}

void FsmRunner::StartGraph() {
  if (_running || _states.empty()) return;
  _running = true;
  Log::Info("fsm: " + _graphName + ": start at " + _initial);
  for (auto& s : _states) {
    _current = s.name;  // so a slot fired in set-up is recognised and refused
    _inHook = true;
    try {
      s.action->OnSetUp();
    } catch (const std::exception& e) {
      Log::Error("fsm: " + s.name + " set-up threw: " + e.what());
    }
    _inHook = false;
  }
  _current.clear();
  // _inHook was set during set-up, so a slot fired there was only noted; clearing it here keeps it
  // from being followed from the initial state.
  _pendingSlot.clear();
  _pendingFrom = nullptr;
  _Enter(_initial);
}

void FsmRunner::StopGraph() {
  if (!_running) return;
  Log::Info("fsm: " + _graphName + ": stopped in " + _current);
  FsmAction* current = CurrentAction();
  // Cleared before OnExit, so a slot fired from that hook is ignored by Fire and a nested
  // StopGraph returns at once.
  _running = false;
  _pendingSlot.clear();
  if (current) {
    current->_entry.reset();
    current->OnExit();
  }
}

void FsmRunner::OnDestroy() { StopGraph(); }

void FsmRunner::_Enter(const std::string& name) {
  _current = name;
  _history.push_back(name);
  // Each entry gets a new token and leaving drops it, so two stays in the same state never share
  // one.
  if (FsmAction* a = CurrentAction()) a->_entry = std::make_shared<int>(0);
  _RunHook(&FsmAction::OnEnter);
}

void FsmRunner::_RunHook(void (FsmAction::*hook)()) {
  FsmAction* action = CurrentAction();
  if (!action) return;
  _inHook = true;
  try {
    (action->*hook)();
  } catch (const std::exception& e) {
    Log::Error("fsm: " + _current + " threw: " + e.what());
  }
  // A hook that throws does not stop the graph, and a slot it fired before throwing is still
  // followed.
  _inHook = false;
  _Follow();
}

void FsmRunner::BroadcastEvent(const std::string& eventName) {
  for (FsmRunner* runner : FindObjectsOfType<FsmRunner>()) {
    runner->_received.push_back(eventName);
    FsmAction* action = runner->CurrentAction();
    if (runner->_running && action && action->FindSlot(eventName)) runner->Fire(action, eventName);
  }
}

void FsmRunner::Fire(FsmAction* action, const std::string& slot) {
  if (!_running) return;
  if (action != CurrentAction()) {
    Log::Warning("fsm: " + _graphName + ": slot " + slot + " of inactive state " + action->StateName() + " ignored");
    return;
  }
  // The first slot wins: if a hook fires A and then B, A is followed and B is only logged.
  if (!_pendingSlot.empty()) {
    Log::Warning("fsm: " + _current + ": slot " + slot + " fired after " + _pendingSlot + "; ignored");
    return;
  }
  _pendingSlot = slot;
  _pendingFrom = action;
  // Outside a hook (a callback of a window or an answer) the state is left now.
  if (!_inHook) _Follow();
}

void FsmRunner::_Follow() {
  if (_pendingSlot.empty() || !_running) return;
  if (_frame != Time::frameCount()) {
    _frame = Time::frameCount();
    _transitionsThisFrame = 0;
  }
  // Emptied before the next state is entered, or the slot fired by its OnEnter would be refused as
  // a second one.
  const std::string slot = std::exchange(_pendingSlot, {});
  _pendingFrom = nullptr;
  State* from = _Find(_current);
  const std::string* target = nullptr;
  if (from)
    if (auto it = from->transitions.find(slot); it != from->transitions.end()) target = &it->second;
  if (!target) {
    Log::Error("fsm: " + _graphName + ": " + _current + " has no transition for " + slot + "; stopping");
    StopGraph();
    return;
  }
  // The 64th transition of a frame still goes through and the 65th stops the graph, which ends a
  // loop of states that fire on entry.
  if (++_transitionsThisFrame > MaxTransitionsPerFrame) {
    Log::Error("fsm: " + _graphName + ": more than " + std::to_string(MaxTransitionsPerFrame) +
               " transitions in one frame at " + _current + "; stopping");
    StopGraph();
    return;
  }
  Transition t{_current, slot, *target};
  Log::Info("fsm: " + t.from + " -" + t.slot + "-> " + t.to);
  from->action->_entry.reset();
  from->action->OnExit();
  if (OnTransition) OnTransition(t);
  // The exit hook or the listener may have stopped the graph; the next state is then not entered.
  if (!_running) return;
  _Enter(t.to);
}

void FsmRunner::Update() {
  if (_running) _RunHook(&FsmAction::OnUpdate);
}

}  // namespace Engine::Fsm
