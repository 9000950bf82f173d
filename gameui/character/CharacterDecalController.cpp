/*
 * Lets one decal at a time put its material on a mount's mesh. A decal finds its controller on the
 * parent object and registers there; when enabled, it has the controller switch the other
 * registered decals off and write the material. The controller must have found its renderer in its
 * own OnEnable by then, or the write is dropped.
 */
#include "gameui/character/CharacterDecalController.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "gameui/character/CharacterBase.h"

namespace VantrelPuzzle::GameItem {

void CharacterDeacal::Awake() {
  // A decal with a preset Owner is not registered here, so the owner's list has to contain it
  // already.
  if (Owner) return;
  Engine::Transform* parent = transform()->parent();
  auto* controller = parent ? parent->gameObject()->GetComponent<CharacterDecalController>() : nullptr;
  if (!controller) return;
  Owner = controller;
  controller->RegistDecal(this);
}

void CharacterDeacal::OnEnable() {
  if (CharacterDecalController* owner = Owner.Get()) owner->EnableDecal(this);
}

void CharacterDeacal::RemapReferences(const Engine::CloneMap& map) { map.Remap(Owner); }

void CharacterDecalController::OnEnable() {
  if (!Owner) {
    // The model is expected exactly two levels up; no other ancestor is tried.
    Engine::Transform* parent = transform()->parent();
    Engine::Transform* grand = parent ? parent->parent() : nullptr;
    if (auto* model = grand ? grand->gameObject()->GetComponent<CharacterBase>() : nullptr) Owner = model;
  }
  CharacterBase* owner = Owner.Get();
  CharacterTransformHolder* holder = owner ? owner->characterTransformHolder.Get() : nullptr;
  Engine::Transform* socket = holder ? holder->GetTransformFirst(CHARACTER_TRANSFORM_TYPE::MOUNT_DECAL) : nullptr;
  _decalRenderer = socket ? socket->gameObject()->GetComponent<Engine::Renderer>() : nullptr;
}

void CharacterDecalController::RegistDecal(CharacterDeacal* decal) {
  if (!decal) return;
  for (auto& d : decals)
    if (d.Get() == decal) return;
  decals.emplace_back(decal);
}

void CharacterDecalController::EnableDecal(CharacterDeacal* decal) {
  for (auto& d : decals)
    if (CharacterDeacal* other = d.Get(); other && other != decal) other->gameObject()->SetActive(false);
  if (decal) setSkinnedMaterial(0, decal->decalMaterial);
}

void CharacterDecalController::setSkinnedMaterial(int matNumber, Engine::MaterialPtr Mat) {
  Engine::Renderer* renderer = _decalRenderer.Get();
  if (!renderer || matNumber < 0) return;
  std::vector<Engine::MaterialPtr> materials = renderer->materials();
  // The list grows to reach the slot: with one material and matNumber 2 it gets three entries, the
  // middle one left default. The local list reaches the renderer only through SetMaterials.
  if (static_cast<size_t>(matNumber) >= materials.size()) materials.resize(static_cast<size_t>(matNumber) + 1);
  materials[static_cast<size_t>(matNumber)] = std::move(Mat);
  renderer->SetMaterials(std::move(materials));
}

void CharacterDecalController::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(Owner);
  for (auto& d : decals) map.Remap(d);
  map.Remap(_decalRenderer);
}

}  // namespace VantrelPuzzle::GameItem
