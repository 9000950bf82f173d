#pragma once
#include <mutex>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// Per-type global component: found or created on first use, duplicates
// removed, none once the application quits. T is the deriving class itself.
// The created object is a top-level object of the current scene; it does not
// survive scene loads unless something marks it (DontDestroyOnLoad).
template <typename T>
class Singleton : public Engine::Component {
 public:
  // Found or created on first use; empty once the application is quitting.
  static T* Instance() {
    if (_appIsClosing) return nullptr;
    // A live instance needs no lock: registration happens on the main thread,
    // and the lock showed in the battle's profile (a pool spawn per attack).
    if (T* live = _instance.Get()) return live;
    std::lock_guard lock(_syncobj);
    if (!_instance.IsAssigned()) {
      // A failing search or creation leaves whatever is registered (maybe nothing).
      try {
        // Inactive objects count: their component registers before its creation hook ran.
        if (T* found = Engine::FindObjectOfType<T>(true)) _instance = found;
        CreateInstance();
      } catch (...) {
      }
    }
    return _instance.Get();
  }

  // Creates the object only when no live instance is registered.
  static void CreateInstance() {
    if (_instance.IsAssigned() || _appIsClosing) return;
    Engine::GameObject* go = Engine::GameObject::Create(Engine::TypeName<T>::Full());
    T* component = go->AddComponent<T>();
    if (!_instance.IsAssigned()) _instance = component;
  }

  // Never searches, never creates.
  static bool IsAssigned() { return _instance.IsAssigned(); }
  // The live instance or nothing, for callers that must not create one.
  static T* TryInstance() { return _appIsClosing ? nullptr : _instance.Get(); }

 protected:
  // Creation hook: register, or destroy this duplicate component (its object stays).
  void Awake() override {
    T* registered = _instance.Get();
    if (!registered || registered->IsDestroyRequested() || registered->gameObject()->IsDestroyRequested()) {
      _instance = static_cast<T*>(this);
    } else if (registered != this) {
      Engine::Object::Destroy(this);
    }
  }

  // Destruction hook: a later Instance searches and creates again.
  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }

  // Subclasses overriding OnApplicationQuit must call this one.
  void OnApplicationQuit() override {
    _instance.Reset();
    _appIsClosing = true;
  }

 private:
  static inline Engine::Ref<T> _instance;
  static inline bool _appIsClosing = false;
  static inline std::recursive_mutex _syncobj;
};

}  // namespace Drovane
