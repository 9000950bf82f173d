/*
 * Keeps one list of registers and runs their frame, late-frame and fixed-step methods from a
 * single component. Enabling a register enrols it and creates the manager if there is none;
 * disabling takes it out but never creates one. Both find the manager through the static reference
 * that Awake sets.
 */
#include "sprite/UpdateManager.h"

#include "engine/GameObject.h"
#include "sprite/SmartList.h"
#include "sprite/UpdateRegister.h"

namespace Quill::TwoD {

Engine::Ref<UpdateManager> UpdateManager::instance_;

UpdateManager* UpdateManager::GetOrCreate() {
  if (UpdateManager* m = instance()) return m;
  auto* go = Engine::GameObject::Create("Update Manager");
  return go->AddComponent<UpdateManager>();
}

void UpdateManager::Add(UpdateRegister* t) { Generic::SmartList::Add(list_, t); }

void UpdateManager::Remove(UpdateRegister* t) { Generic::SmartList::Remove(list_, t); }

void UpdateManager::Awake() {
  list_.reserve(MAX);
  instance_ = this;
}

void UpdateManager::OnDestroy() {
  list_.clear();
  // Only the current manager clears the reference, so destroying an older one leaves its successor
  // reachable.
  if (instance_.RawPointer() == this) instance_.Reset();
}

// Each pass reads the length before every step, so a register enrolled
// during the pass is reached in the same pass.
void UpdateManager::FixedUpdate() {
  for (size_t i = 0; i < list_.size(); ++i) list_[i]->FixedUpdateMe();
}

void UpdateManager::Update() {
  for (size_t i = 0; i < list_.size(); ++i) list_[i]->UpdateMe();
}

void UpdateManager::LateUpdate() {
  for (size_t i = 0; i < list_.size(); ++i) list_[i]->LateUpdateMe();
}

void UpdateRegister::OnEnable() { UpdateManager::GetOrCreate()->Add(this); }

void UpdateRegister::OnDisable() {
  if (UpdateManager* m = UpdateManager::instance()) m->Remove(this);
}

}  // namespace Quill::TwoD
