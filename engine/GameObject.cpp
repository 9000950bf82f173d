/*
 * Builds, copies, activates, links and finds game objects. Build hands a new object to the World
 * and notes it as a scene root, so code that then puts it under a parent must take that note back.
 * Hooks may destroy or change the object at hand, so activation guards itself with Refs and walks
 * lists by index. While a DeferAwake scope is open, activation is queued with the World, which
 * lets a copy be completed before its Awake.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TemplateRegistry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

// The transform goes in first, since other code relies on slot 0 holding it. It is marked awake
// here because transforms get no Awake call. The raw pointer is taken early, as ownership moves to
// the World before the function ends.
GameObject* GameObject::Build(std::string name, std::unique_ptr<Transform> transform) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  transform->gameObject_ = raw;
  transform->awoken_ = true;
  raw->transform_ = transform.get();
  raw->components_.push_back(std::move(transform));
  raw->sceneHandle_ = SceneManager::TargetSceneForNewObjects();
  World::AdoptObject(std::move(go));
  SceneManager::NoteRoot(raw->sceneHandle_, raw, true);
  return raw;
}

GameObject* GameObject::Create(std::string name) { return Build(std::move(name), std::make_unique<Transform>()); }

GameObject* GameObject::CreateUI(std::string name) { return Build(std::move(name), std::make_unique<RectTransform>()); }

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

bool GameObject::IsDontDestroyOnLoad() const { return sceneHandle_ == SceneManager::DontDestroyOnLoadScene().handle(); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("object: layer " + std::to_string(layer) + " outside 0..31 for '" + name_ + "'");
    return;
  }
  layer_ = layer;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("object: child index " + std::to_string(index) + " out of range for '" + name_ + "'");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroying_) return;
  activeSelf_ = value;
  // A root has no parent to hold it back, so it counts as having an active one.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Awake runs once, even for a disabled component; OnEnable also needs the component enabled and
// the object still active. Each flag is set before its hook, so a hook that toggles the object
// cannot cause a second call. Start is not run here, only announced to the World.
void GameObject::ActivateComponent(Component* c) {
  if (c->dying_) return;
  Ref<Component> keep(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    if (c != transform_) World::Invoke(c, &Component::Awake, "Awake");
    // Awake may have destroyed the component, and perhaps this object with it, so no member is
    // touched before this test.
    if (!keep || c->dying_) return;
  }
  if (c->enabled_ && !c->enableNotified_ && activeInHierarchy_ && c != transform_) {
    c->enableNotified_ = true;
    if (!c->started_) World::MarkStartNeeded();
    World::Invoke(c, &Component::OnEnable, "OnEnable");
  }
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through this flag, so an unchanged value ends the walk.
  // With an inactive parent, for example, switching activeSelf_ on leaves the flag false and
  // nothing below is visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Ref<GameObject> keep(this);
  if (now) {
    if (World::AwakeDeferred()) {
      World::DeferActivation(this);
    } else {
      for (size_t i = 0; i < components_.size() && keep && activeInHierarchy_; ++i) ActivateComponent(components_[i].get());
    }
  } else {
    for (size_t i = 0; i < components_.size() && keep; ++i) {
      Component* c = components_[i].get();
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        World::Invoke(c, &Component::OnDisable, "OnDisable");
      }
      // OnDisable may have removed c or shifted the list, so the slot is compared before c is
      // used. Routines stop even for a component that was already disabled, since disabling alone
      // leaves them running.
      if (keep && i < components_.size() && components_[i].get() == c) Scheduler::StopAllOwnedBy(c);
    }
  }
  if (!keep) return;
  // Passes the current flag rather than `now`: if a hook toggled this object again, the children
  // follow the latest state.
  for (size_t i = 0; i < children_.size() && keep; ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Takes ownership of c. A second transform is dropped and the existing one returned, while a
// RectTransform replaces a plain Transform. Within a DeferAwake scope the component comes back
// before its Awake, so the caller can still set fields.
Component* GameObject::AddComponentInternal(std::unique_ptr<Component> c) {
  if (destroying_) {
    Log::Error("object: component added to '" + name_ + "' while it is being destroyed; dropped");
    return nullptr;
  }
  if (auto* rt = dynamic_cast<RectTransform*>(c.get())) {
    if (dynamic_cast<RectTransform*>(transform_)) {
      Log::Warning("object: '" + name_ + "' already has a RectTransform");
      return transform_;
    }
    c.release();
    ReplaceTransform(std::unique_ptr<Transform>(rt));
    return rt;
  }
  if (dynamic_cast<Transform*>(c.get())) {
    Log::Warning("object: '" + name_ + "' already has a Transform");
    return transform_;
  }
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (raw->ReceivesFrameCalls()) World::RegisterComponent(raw);
  if (activeInHierarchy_) {
    if (World::AwakeDeferred()) {
      World::DeferActivation(this);
    } else {
      Ref<Component> keep(raw);
      ActivateComponent(raw);
      // Awake or OnEnable may have destroyed the new component; the caller then gets null instead
      // of a dangling pointer.
      if (!keep) return nullptr;
    }
  }
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->localPosition_ = old->localPosition_;
  t->localRotation_ = old->localRotation_;
  t->localScale_ = old->localScale_;
  t->gameObject_ = this;
  t->awoken_ = true;
  // Redirected before slot 0 is overwritten, because that assignment destroys the old transform.
  transform_ = t.get();
  components_[0] = std::move(t);  // the old transform dies; handles to it test as gone
}

// An index out of range, such as the -1 from CloneTree, appends. Only the two links are set here:
// scene, root note and active state are left to the caller.
void GameObject::AttachChild(GameObject* child, int index) {
  if (index < 0 || index > childCount()) index = childCount();
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
}

void GameObject::DetachFromParent() {
  if (parent_) {
    // A child is listed once; a pooled copy leaves from near the end.
    auto& sib = parent_->children_;
    auto it = std::find(sib.rbegin(), sib.rend(), this);
    // A reverse iterator's base() is one place past its element, so next(it).base() is the element
    // itself: for b in [a, b, c], it.base() is c and next(it).base() is b.
    if (it != sib.rend()) sib.erase(std::next(it).base());
    parent_ = nullptr;
  } else {
    SceneManager::NoteRoot(sceneHandle_, this, false);
  }
}

// Changes handles only; the scenes' root notes must be updated by the caller.
void GameObject::SetSceneRecursive(int handle) {
  sceneHandle_ = handle;
  for (auto* c : children_) c->SetSceneRecursive(handle);
}

void GameObject::RemoveComponentNow(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // Ownership is moved out first so that c still exists while the World unregisters it; it dies on
  // return.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  World::UnregisterComponent(c);
}

// ---- copies ----

GameObject* GameObject::CloneTree(const GameObject* original, GameObject* parent, CloneMap& map) {
  auto t = std::unique_ptr<Transform>(static_cast<Transform*>(original->transform_->Clone().release()));
  GameObject* copy = Build(original->name_, std::move(t));
  map.Add(original, copy);
  map.Add(original->transform_, copy->transform_);
  copy->tag_ = original->tag_;
  copy->layer_ = original->layer_;
  copy->activeSelf_ = original->activeSelf_;
  // Build noted the copy as a root of the target scene; a child gives that up and takes its
  // parent's scene.
  if (parent) {
    SceneManager::NoteRoot(copy->sceneHandle_, copy, false);
    copy->sceneHandle_ = parent->sceneHandle_;
    parent->AttachChild(copy, -1);
  }
  copy->activeInHierarchy_ = copy->activeSelf_ && (!parent || parent->activeInHierarchy_);
  // Slot 0 is the transform, which was cloned above.
  for (size_t i = 1; i < original->components_.size(); ++i) {
    const Component* oc = original->components_[i].get();
    if (oc->dying_) continue;
    std::unique_ptr<Component> cc = oc->Clone();
    // A class that inherits Clone from its base without declaring its own would come back as a
    // base object with its extra fields lost. The type comparison catches that.
    if (!cc || typeid(*cc) != typeid(*oc)) {
      Log::Error("object: " + oc->TypeFullName() + " on '" + original->name_ +
                 "' has no clone hook (ENGINE_COMPONENT); left out of the copy");
      continue;
    }
    Component* raw = cc.get();
    raw->gameObject_ = copy;
    copy->components_.push_back(std::move(cc));
    if (raw->ReceivesFrameCalls()) World::RegisterComponent(raw);
    map.Add(oc, raw);
  }
  for (auto* child : original->children_) {
    if (!child->destroying_) CloneTree(child, copy, map);
  }
  return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || original->destroying_) {
    Log::Error("object: Instantiate of a missing or destroyed object");
    return nullptr;
  }
  CloneMap map;
  GameObject* copy;
  {
    DeferAwake defer;
    // Built as a root first so world placement can be kept when asked.
    copy = CloneTree(original, nullptr, map);
    copy->name_ = original->name_ + "(Clone)";
    // Without a parent the copy stands where the original stands; under a
    // parent it keeps the original's local placement unless asked otherwise.
    if (!parent || worldPositionStays) {
      // Take an original at local x = 1 under a parent at x = 10, with no rotation or scale. A
      // copy without a parent lands at x = 11; under a parent at x = 20 it lands at 21, or stays
      // at 11 with worldPositionStays.
      copy->transform_->SetPosition(original->transform_->position());
      copy->transform_->SetRotation(original->transform_->rotation());
    }
    if (parent) copy->transform_->SetParent(parent, worldPositionStays);
    copy->activeInHierarchy_ = copy->activeSelf_ && (!copy->parent_ || copy->parent_->activeInHierarchy_);
    // Remapping waits until the map holds the whole tree, since a component may refer to one
    // copied after it.
    std::vector<GameObject*> stack{copy};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      for (auto& c : go->components_) c->RemapReferences(map);
      for (auto* ch : go->children_) stack.push_back(ch);
    }
    // Hierarchy state of the copied subtree, then activation when the scope ends.
    std::vector<GameObject*> all{copy};
    // Parents enter the list before their children, so each parent's flag is final when a child
    // reads it. The list grows during the walk, hence the index. Inactive objects are not queued;
    // SetActive wakes them later.
    for (size_t i = 0; i < all.size(); ++i) {
      GameObject* go = all[i];
      if (go != copy) go->activeInHierarchy_ = go->activeSelf_ && go->parent_->activeInHierarchy_;
      if (go->activeInHierarchy_) World::DeferActivation(go);
      for (auto* ch : go->children_) all.push_back(ch);
    }
  }
  return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
  if (!original) return Instantiate(original, parent, false);
  GameObject* copy;
  {
    // This scope surrounds the inner Instantiate so that the copy is already at the given position
    // and rotation when its Awake runs.
    DeferAwake defer;
    copy = Instantiate(original, parent, false);
    if (copy) {
      copy->transform_->SetPosition(position);
      copy->transform_->SetRotation(rotation);
    }
  }
  return copy;
}

GameObject* GameObject::Instantiate(const std::string& templateName, Transform* parent) {
  GameObject* go;
  {
    DeferAwake defer;
    go = TemplateRegistry::Build(templateName);
    if (!go) return nullptr;
    go->name_ += "(Clone)";
    if (parent) go->transform_->SetParent(parent, false);
  }
  return go;
}

// Accepts an object or one of its components; null or an unattached component is ignored.
void GameObject::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (!go) return;
  if (go->parent_) {
    Log::Warning("object: DontDestroyOnLoad only works for root objects; '" + go->name_ + "' is not one");
    return;
  }
  int ddol = SceneManager::DontDestroyOnLoadScene().handle();
  if (go->sceneHandle_ == ddol) return;
  // Must come before SetSceneRecursive, which overwrites the handle of the scene being left.
  SceneManager::NoteRoot(go->sceneHandle_, go, false);
  go->SetSceneRecursive(ddol);
  SceneManager::NoteRoot(ddol, go, true);
}

namespace {
// For "a/b/c" the root must be named "a", and "b/c" is looked up below its transform.
GameObject* FindPath(GameObject* root, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  if (root->name() != head) return nullptr;
  if (slash == std::string_view::npos) return root;
  Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  bool isPath = name.find('/') != std::string_view::npos;
  // isPath stays true after the slash is cut, so "/a" matches only roots while "a" matches at any
  // depth.
  if (isPath && name.front() == '/') name.remove_prefix(1);
  for (GameObject* go : World::Objects()) {
    if (!go || go->destroying_ || !go->activeInHierarchy_) continue;
    if (isPath) {
      if (go->parent_) continue;
      GameObject* found = FindPath(go, name);
      // The root is active, but an object further down the path may not be. In that case the
      // search goes on with the next root of that name.
      if (found && found->activeInHierarchy_) return found;
    } else if (go->name_ == name) {
      return go;
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : World::Objects()) {
    if (go && !go->destroying_ && go->activeInHierarchy_ && go->tag_ == tag) return go;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : World::Objects()) {
    if (go && !go->destroying_ && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
  }
  return out;
}

// Push and pop are tied to the scope, so an early return, as when a template is not found, still
// balances them.
DeferAwake::DeferAwake() { World::PushDeferAwake(); }
DeferAwake::~DeferAwake() { World::PopDeferAwake(); }

}  // namespace Engine
