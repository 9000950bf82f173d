/*
 * Awake gives the target its first visibility, and Update flips it on each press of keyCode.
 */
#include "framework/ui/ChildVisibleHandler.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "framework/core/Utils.h"

namespace Drovane {

void ChildVisibleHandler::Awake() {
  // Decided once, so a target assigned after Awake is not toggled.
  _isValid = target.IsAssigned();
  if (!_isValid) return;
  Utils::SetObjectActive(target->gameObject(), visibleOnAwake);
  if (!gameObject()->parent()) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ChildVisibleHandler::Update() {
  if (!_isValid || !Engine::Input::GetKeyDown(keyCode)) return;
  // Fetched again because the target can be gone since Awake.
  Engine::Transform* t = target.Get();
  if (!t) return;
  Utils::SetObjectActive(t->gameObject(), !t->gameObject()->activeSelf());
}

void ChildVisibleHandler::RemapReferences(const Engine::CloneMap& map) { map.Remap(target); }

}  // namespace Drovane
