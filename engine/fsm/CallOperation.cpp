/*
 * Looks up named operations on components and runs them from a state machine. On entry the action
 * searches the runner's object, then each parent, and stops at the first active component that
 * accepts the call.
 */
#include "engine/fsm/CallOperation.h"

#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "engine/fsm/FsmRunner.h"

namespace Engine::Fsm {

bool FsmOperationTarget::CallOperation(std::string_view name, const std::string& argument) {
  auto it = _operations.find(name);
  if (it == _operations.end() || !it->second) return false;
  auto operation = it->second;  // an operation may replace itself
  operation(argument);
  return true;
}

void CallOperation::Register() {
  // Keeps a factory already registered under this name, which Register would overwrite.
  if (!FsmActionRegistry::Has(ClassName)) FsmActionRegistry::Register<CallOperation>(ClassName);
}

void CallOperation::OnEnter() {
  FsmRunner* runner = Runner();
  bool called = false;
  for (GameObject* go = runner ? runner->gameObject() : nullptr; go && !called; go = go->parent()) {
    Ref<GameObject> keep(go);
    for (Component* c : go->GetComponents<Component>()) {
      auto* target = dynamic_cast<FsmOperationTarget*>(c);
      if (target && c->isActiveAndEnabled() && target->CallOperation(operation.Value(), argument.Value())) {
        called = true;
        break;
      }
    }
    // The operation may have destroyed the object; this test comes before the loop reads its
    // parent, and leaves without firing FINISHED.
    if (!keep) return;
  }
  if (!called) Log::Warning("fsm: no component offers the operation " + operation.Value());
  finished.Fire();
}

}  // namespace Engine::Fsm
