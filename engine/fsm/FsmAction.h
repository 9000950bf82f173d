#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Fsm {

class FsmAction;
class FsmRunner;

// A named event slot an action declares as a member; the graph binds it to
// the next state. Firing it inside a hook leaves the state when the hook
// returns; firing it from a callback leaves at once.
class FsmEvent {
 public:
  FsmEvent(FsmAction* owner, std::string name);
  FsmEvent(const FsmEvent&) = delete;
  FsmEvent& operator=(const FsmEvent&) = delete;
  const std::string& Name() const { return _name; }
  void Fire();

 private:
  FsmAction* _owner;
  std::string _name;
};

// A configured text member of an action (set from the graph file).
class FsmString {
 public:
  FsmString(FsmAction* owner, std::string name);
  FsmString(const FsmString&) = delete;
  FsmString& operator=(const FsmString&) = delete;
  const std::string& Name() const { return _name; }
  const std::string& Value() const { return _value; }
  operator const std::string&() const { return _value; }
  FsmString& operator=(std::string value) {
    _value = std::move(value);
    return *this;
  }

 private:
  std::string _name;
  std::string _value;
};

// One state's behaviour: set-up once when the graph starts, entered each
// time the state becomes active, per frame while it stays active. Leaves
// its state only by firing one of its slots.
class FsmAction {
 public:
  FsmAction() = default;
  FsmAction(const FsmAction&) = delete;
  FsmAction& operator=(const FsmAction&) = delete;
  virtual ~FsmAction() = default;

  virtual void OnSetUp() {}
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  // The state is left or the graph stops (cooperative work should end).
  virtual void OnExit() {}

  const std::vector<FsmEvent*>& Slots() const { return _slots; }
  FsmEvent* FindSlot(std::string_view name) const;
  // False (and the reason) for an unknown member or a value of the wrong kind.
  bool Configure(const std::string& member, const nlohmann::json& value, std::string& why);

  FsmRunner* Runner() const { return _runner; }
  const std::string& StateName() const { return _stateName; }
  // True while this action's state is the runner's current one.
  bool IsActive() const;
  // Expires when the current entry of the state ends (left, stopped or the
  // runner destroyed): callbacks of an ended entry test it and do nothing.
  std::weak_ptr<void> EntryToken() const { return _entry; }

 private:
  friend class FsmEvent;
  friend class FsmString;
  friend class FsmRunner;
  std::vector<FsmEvent*> _slots;
  std::vector<FsmString*> _members;
  FsmRunner* _runner = nullptr;
  std::string _stateName;
  std::shared_ptr<int> _entry;
};

}  // namespace Engine::Fsm
