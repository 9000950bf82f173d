/*
 * Links actions to their slots and text members: each registers its own address with the owning
 * action on construction. Lookup, configuration and firing then work through those lists and the
 * runner.
 */
#include "engine/fsm/FsmAction.h"

#include "engine/fsm/FsmRunner.h"

namespace Engine::Fsm {

FsmEvent::FsmEvent(FsmAction* owner, std::string name) : _owner(owner), _name(std::move(name)) {
  _owner->_slots.push_back(this);
}

void FsmEvent::Fire() {
  // Without a runner, as when the graph loader builds an action for checking, firing does nothing.
  if (_owner->_runner) _owner->_runner->Fire(_owner, _name);
}

FsmString::FsmString(FsmAction* owner, std::string name) : _name(std::move(name)) { owner->_members.push_back(this); }

FsmEvent* FsmAction::FindSlot(std::string_view name) const {
  for (FsmEvent* e : _slots)
    if (e->Name() == name) return e;
  return nullptr;
}

bool FsmAction::Configure(const std::string& member, const nlohmann::json& value, std::string& why) {
  for (FsmString* m : _members) {
    if (m->Name() != member) continue;
    // Values are not converted: the number 5 is refused, the text "5" accepted.
    if (!value.is_string()) {
      why = "member " + member + " is not a text";
      return false;
    }
    *m = value.get<std::string>();
    return true;
  }
  why = "unknown member " + member;
  return false;
}

bool FsmAction::IsActive() const {
  return _runner && _runner->IsRunning() && _runner->CurrentAction() == this;
}

}  // namespace Engine::Fsm
