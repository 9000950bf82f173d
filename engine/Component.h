#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"

namespace Engine {

class GameObject;
class Transform;
class CloneMap;
namespace Detail {
struct RoutineCount;
}

// The frame hooks the loop visits through one list each; a component is in the
// list of a hook only when its class defines that hook.
enum class FrameHook : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
constexpr int kFrameHookCount = 3;

// Per-frame behaviour attached to a game object. Hook order and timing are
// written down once, in World.h; hooks here only say what each one is for.
//
// A component class that can be copied by Instantiate declares
// ENGINE_COMPONENT(ClassName) in its body; that gives a Clone hook that copies
// its fields (the copy constructor runs; the engine state is fresh).
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The object's name; components share it.
  const std::string& name() const override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling an awake component on an active object runs
  // OnEnable or OnDisable at once. Routines keep running while disabled.
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  // Runs the routine at once up to its first wait; the returned handle stops
  // it. An inactive object cannot start routines: logged, empty handle.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Copy hook for Instantiate; ENGINE_COMPONENT(Class) implements it. A class
  // without one is left out of copies, with a log line.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on a copy after the whole copy exists: handles that pointed into the
  // original hierarchy can be moved to their counterparts (map.Remap(field)).
  virtual void RemapReferences(const CloneMap& map) { (void)map; }
  // The engine name of the dynamic type ("Drovane.TimerManager").
  virtual const std::string& TypeFullName() const;
  // Transforms get no frame calls.
  virtual bool ReceivesFrameCalls() const { return true; }

 protected:
  Component() = default;
  // A copy is a fresh component: not attached, not awake, not started.
  Component(const Component& other);

 public:
  // Hooks; see the frame order in World.h.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // The application's window gained (true) or lost (false) the focus.
  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;
  friend struct Detail::RoutineCount;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
  bool dying_ = false;
  // Bit per FrameHook: set when the class defines it. AddComponent learns it
  // from the type; a component built another way is visited for every hook.
  uint8_t frameHooks_ = (1u << kFrameHookCount) - 1;
  uint32_t frameIndex_ = UINT32_MAX;  // place in the world's creation-order list
  uint32_t hookIndex_[kFrameHookCount] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};  // places in the hook lists
  uint32_t routineCount_ = 0;
};

namespace Detail {
// True only when T's hook is Component's own empty one. A hook the lookup cannot
// name (private or ambiguous) counts as defined, so it is never skipped wrongly.
template <typename T>
concept InheritsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <typename T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <typename T>
concept InheritsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };

template <typename T>
constexpr uint8_t FrameHooksOf() {
  return static_cast<uint8_t>((InheritsFixedUpdate<T> ? 0 : 1u << static_cast<int>(FrameHook::FixedUpdate)) |
                              (InheritsUpdate<T> ? 0 : 1u << static_cast<int>(FrameHook::Update)) |
                              (InheritsLateUpdate<T> ? 0 : 1u << static_cast<int>(FrameHook::LateUpdate)));
}
}  // namespace Detail

}  // namespace Engine

#define ENGINE_COMPONENT(Class)                                                          \
  std::unique_ptr<::Engine::Component> Clone() const override {                          \
    return std::make_unique<Class>(*this);                                               \
  }                                                                                      \
  const std::string& TypeFullName() const override { return ::Engine::TypeName<Class>::Full(); }

#include "engine/GameObject.h"
