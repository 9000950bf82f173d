#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AddressablesManager.h"

namespace Drovane {

// Global component created explicitly (optionally under a parent), loaded from
// a template, or stored when its object wakes. No lock and no quit flag: a
// destroyed instance reads as empty and is replaced by the next one.
template <typename T>
class StaticInstance : public Engine::Component {
 public:
  // Read directly; callers test it before use (a destroyed one reads as empty).
  static inline Engine::Ref<T> Instance;

  static T* CreateInstance(Engine::Transform* parent = nullptr) {
    if (Instance.IsAssigned()) return Instance.Get();
    if (T* found = Engine::FindObjectOfType<T>(false)) Instance = found;
    if (!Instance.IsAssigned()) {
      Engine::GameObject* go = Engine::GameObject::Create(Engine::TypeName<T>::Short() + "(static instance)");
      T* component = go->AddComponent<T>();
      Instance = component;
      if (parent) go->transform()->SetParent(parent, true);
    }
    return Instance.Get();
  }

  // Instantiates the template at `path`; `onLoadComplete` runs only when the
  // arrived object carries a T. With a live instance nothing loads.
  static void LoadInstance(const std::string& path, std::function<void()> onLoadComplete = {}) {
    if (Instance.IsAssigned()) return;
    AddressablesManager* assets = AddressablesManager::Instance();
    if (!assets) return;
    assets->LoadInstanceAsync(path, [onLoadComplete = std::move(onLoadComplete)](Engine::GameObject* go) {
      T* component = go ? go->GetComponent<T>() : nullptr;
      if (!component) {
        Engine::Log::Warning("framework: loaded template has no " + Engine::TypeName<T>::Short() +
                             "; static instance not stored");
        return;
      }
      Instance = component;
      if (onLoadComplete) onLoadComplete();
    });
  }

 protected:
  // A newcomer beside a live instance is neither stored nor destroyed.
  void Awake() override {
    T* current = Instance.Get();
    if (current && current->gameObject() && !current->gameObject()->IsDestroyRequested()) return;
    Instance = static_cast<T*>(this);
  }
  void OnEnable() override {}
};

}  // namespace Drovane
