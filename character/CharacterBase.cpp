/*
 * Holds what a character model's parts share: references to its helper components, its riding
 * partner, a bone lookup and the records of damage and hits. Awake and Init fill only the
 * references that are still unassigned, so those set beforehand stay. RemapReferences moves the
 * references over to a clone's own objects.
 */
#include "character/CharacterBase.h"

#include <fmt/format.h>

#include <functional>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "lobby/presentation/Text3DForEditor.h"

namespace VantrelPuzzle::GameItem {

namespace {

template <typename T>
void FindIfMissing(const Engine::Component* self, Engine::Ref<T>& field) {
  if (!field.IsAssigned()) field = Drovane::Utils::FindComponent<T>(self);
}

template <typename T>
void FindInChildrenIfMissing(const Engine::Component* self, Engine::Ref<T>& field) {
  if (!field.IsAssigned()) field = self->GetComponentInChildren<T>();
}

// Depth-first search that tests the object itself before its children; the first exact match wins
// when names repeat.
Engine::Transform* FindByName(Engine::GameObject* go, std::string_view name) {
  if (go->name() == name) return go->transform();
  for (Engine::GameObject* child : go->children())
    if (Engine::Transform* t = FindByName(child, name)) return t;
  return nullptr;
}

}  // namespace

void CharacterBase::Awake() {
  FindIfMissing(this, animationController);
  FindInChildrenIfMissing(this, characterSounds);
  FindInChildrenIfMissing(this, gradeEffectController);
  Init();
}

void CharacterBase::Init() {
  FindIfMissing(this, partsHolder);
  FindIfMissing(this, characterTransformHolder);
}

void CharacterBase::OnDamage() {
  ++damageCount;
  if (CharacterPartsHolder* parts = partsHolder.Get()) parts->Twinkle(0.1f);
}

void CharacterBase::Ride(CharacterBase* target) {
  // Pairing is mutual, and this test ends the recursion. For A.Ride(B), A stores B and calls
  // B.Ride(A), B stores A and calls A.Ride(B), which returns here; then InitRide runs on B and
  // after that on A. The partner must be stored before the call, or the two would call each other
  // without end.
  if (!target || _pairCharacter == target) return;
  _pairCharacter = target;
  target->Ride(this);
  InitRide();
}

Engine::Transform* CharacterBase::GetBone(std::string_view boneName) {
  const size_t key = std::hash<std::string_view>{}(boneName);
  // A cached entry counts only while its transform is still assigned; otherwise the hierarchy is
  // searched again. Failed searches aren't cached, so a bone added later can be found.
  if (auto it = _boneCache.find(key); it != _boneCache.end() && it->second.IsAssigned()) return it->second.Get();
  Engine::Transform* found = FindByName(gameObject(), boneName);
  if (found) _boneCache[key] = found;
  return found;
}

void CharacterBase::HitSignal(float ratio) {
  hitSignals.push_back(ratio);
  Engine::Log::Infof("character: {} Hit:{}", name(), ratio);
  Text3DForEditor::ShowText(fmt::format("Hit:{}", ratio), transform()->position() + Engine::Vector3{0, 2, 0});
}

void CharacterBase::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(animationController);
  map.Remap(partsHolder);
  map.Remap(characterTransformHolder);
  map.Remap(gradeEffectController);
  map.Remap(characterSounds);
  map.Remap(_pairCharacter);
  // Cached bones point into the original hierarchy.
  _boneCache.clear();
}

}  // namespace VantrelPuzzle::GameItem
