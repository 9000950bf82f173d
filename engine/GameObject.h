#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Transform;
class RectTransform;

// A named object in a scene: own active flag, place in the hierarchy, layer,
// tag and its components (the first is always its Transform). Owned by the
// World; reach it across frames through Ref<GameObject>.
class GameObject final : public Object {
 public:
  // A new active root object in the active scene (or in the scene being built).
  static GameObject* Create(std::string name = "New Game Object");
  // The same with a RectTransform in place of the Transform.
  static GameObject* CreateUI(std::string name = "New Game Object");
  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Layers are 0..31; others are refused with a log line.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Awake (first time), OnEnable and OnDisable run here for the whole subtree
  // whose hierarchy state changes; deactivation stops the routines of its components.
  void SetActive(bool value);

  Transform* transform() const { return transform_; }
  // Null when the object has a plain Transform.
  RectTransform* rectTransform() const;
  Scene scene() const { return Scene(sceneHandle_); }
  bool IsDontDestroyOnLoad() const;

  // Hierarchy (Transform offers the same with world placement).
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  const std::vector<GameObject*>& children() const { return children_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T> T* GetComponent() const;
  template <typename T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> void GetComponents(std::vector<T*>& out) const;
  // This object first, then descendants depth-first; inactive ones only when asked.
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same into `out` (cleared first), so a caller on a hot path reuses its storage.
  template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Deep copy with components and children; the copy is named "<name>(Clone)".
  // Awake/OnEnable of the copy run after the whole copy exists.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  // From a template registered under `templateName` (TemplateRegistry); null and
  // a log line when there is none.
  static GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

  // Keeps a root object (with its subtree) across single-mode scene loads.
  // Non-root objects are refused with a warning, as the engine does.
  static void DontDestroyOnLoad(Object* object);

  // First active object with the name (or "a/b" path from a root).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  template <typename T> void _AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;
  friend class World;
  friend class Component;
  friend class Transform;
  friend class RectTransform;
  friend class SceneManager;
  friend class Scheduler;
  explicit GameObject(std::string name);
  static GameObject* Build(std::string name, std::unique_ptr<Transform> transform);

  Component* AddComponentInternal(std::unique_ptr<Component> c);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  void AttachChild(GameObject* child, int index);
  void DetachFromParent();
  void SetSceneRecursive(int handle);
  void UpdateActiveInHierarchy(bool parentActive);
  void ActivateComponent(Component* c);
  void RemoveComponentNow(Component* c);
  static GameObject* CloneTree(const GameObject* original, GameObject* parent, class CloneMap& map);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int sceneHandle_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t worldIndex_ = UINT32_MAX;
};

// Runs the Awake/OnEnable of objects built in its scope once it ends, so a
// builder (template factory, asset loader) can set fields first, as a copied
// object would have them before its Awake.
class DeferAwake {
 public:
  DeferAwake();
  ~DeferAwake();
  DeferAwake(const DeferAwake&) = delete;
  DeferAwake& operator=(const DeferAwake&) = delete;
};

// Every component of type T in all loaded scenes (including the kept-across-
// loads objects), in creation order; inactive objects only when asked.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// The first of FindObjectsOfType<T>(includeInactive).
template <typename T>
T* FindObjectOfType(bool includeInactive = false);

template <typename T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return GameObject::Instantiate(original, parent, worldPositionStays);
  } else {
    if (!original) return nullptr;
    const GameObject* go = original->gameObject();
    GameObject* copy = GameObject::Instantiate(go, parent, worldPositionStays);
    if (!copy) return nullptr;
    // The component at the same index in the copy.
    const auto& comps = go->components();
    for (size_t i = 0, j = 0; i < comps.size(); ++i) {
      if (comps[i].get() == original) {
        for (auto& c : copy->components()) {
          if (j == i) return dynamic_cast<T*>(c.get());
          ++j;
        }
      }
    }
    return copy->GetComponent<T>();
  }
}

inline void DontDestroyOnLoad(Object* object) { GameObject::DontDestroyOnLoad(object); }

// ---- templates ----

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component*>(c.get())->frameHooks_ = Detail::FrameHooksOf<T>();
  return static_cast<T*>(AddComponentInternal(std::move(c)));
}

template <typename T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (c->IsDestroyRequested()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  out.clear();
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto* child : children_) {
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  GetComponentsInChildren(out, includeInactive);
  return out;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  _AppendComponentsInChildren(out, includeInactive);
}

template <typename T>
void GameObject::_AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  // Depth-first, children in sibling order.
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const GameObject* child : children_) child->_AppendComponentsInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->parent_) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (auto* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const GameObject* go = this; go; go = go->parent_) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    for (auto& c : go->components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* go : World::Objects()) {
    if (!go || go->IsDestroyRequested()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (auto& c : go->components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
  for (GameObject* go : World::Objects()) {
    if (!go || go->IsDestroyRequested()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (auto& c : go->components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
  }
  return nullptr;
}

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <typename T> T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }
template <typename T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}

}  // namespace Engine
