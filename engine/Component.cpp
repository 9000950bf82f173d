/*
 * Connects a component to its object, the World and the Scheduler. Name, tag and transform are
 * read through the owning object, with empty or null results while unattached. Enabling runs hooks
 * through the World, and routines are handed to the Scheduler with this component as owner.
 */
#include "engine/Component.h"

#include <map>
#include <typeindex>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Engine {

// A copy has the original's dynamic type, so it defines the same hooks.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), frameHooks_(other.frameHooks_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

// Follows the hooks, not the flags: an enabled component on an active object still answers false
// until its OnEnable is due to run.
bool Component::isActiveAndEnabled() const { return enableNotified_; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is already stored, so a component that is not awake or whose object is inactive gets
  // its OnEnable later, from GameObject::ActivateComponent.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || dying_) return;
  if (value && !enableNotified_) {
    // Set before the hook runs, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enableNotified_ = true;
    if (!started_) World::MarkStartNeeded();
    World::Invoke(this, &Component::OnEnable, "OnEnable");
  } else if (!value && enableNotified_) {
    enableNotified_ = false;
    World::Invoke(this, &Component::OnDisable, "OnDisable");
  }
}

Coroutine Component::StartCoroutine(Routine routine) { return Scheduler::Start(this, std::move(routine)); }

void Component::StopCoroutine(const Coroutine& routine) {
  if (!routine.IsRunning()) return;
  Scheduler::Stop(routine);
}

void Component::StopAllCoroutines() { Scheduler::StopAllOwnedBy(this); }

const std::string& Component::TypeFullName() const {
  // Classes without ENGINE_COMPONENT: the C++ name, dotted, kept once per type.
  static std::map<std::type_index, std::string> names;
  // Map nodes do not move when others are added, so the returned reference stays valid.
  auto [it, added] = names.try_emplace(std::type_index(typeid(*this)));
  if (added) it->second = DynamicTypeName(typeid(*this));
  return it->second;
}

}  // namespace Engine
