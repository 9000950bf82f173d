/*
 * Two markers that stay at ground level while following a character. The first takes x and z from
 * a target and its height from a fixed number, with optional turning. The second takes x and z
 * from the hips and its height from the character root, finding both in Awake if they are not
 * assigned.
 */
#include "gameui/presentation/CharacterGroundTransform.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace VantrelPuzzle {

void CharacterGroundTransform::Set() {
  Engine::Transform* target = targetTransform.Get();
  if (!target) return;
  if (updateRotate) {
    // Only the yaw is taken from the target; the marker's own x and z angles stay, so a leaning
    // target does not tilt it.
    Engine::Vector3 own = transform()->rotation().eulerAngles();
    own.y = target->rotation().eulerAngles().y;
    transform()->SetRotation(Engine::Quaternion::Euler(own));
  }
  if (updataPosition) {
    const Engine::Vector3 p = target->position();
    transform()->SetPosition({p.x, groundY, p.z});
  }
}

void CharacterGroundTransform::RemapReferences(const Engine::CloneMap& map) { map.Remap(targetTransform); }

void CharacterHipsGroundTransform::Awake() {
  Engine::Transform* parent = transform()->parent();
  if (!characterRoot) characterRoot = parent;
  // Looks only at the parent's direct children, the marker's siblings, and takes the first match.
  // Hips nested deeper must be assigned beforehand, or LateUpdate does nothing.
  if (!characterHips && parent)
    for (Engine::GameObject* child : parent->gameObject()->children())
      if (child->name() == "Hips") {
        characterHips = child->transform();
        break;
      }
}

void CharacterHipsGroundTransform::LateUpdate() {
  Engine::Transform* root = characterRoot.Get();
  Engine::Transform* hips = characterHips.Get();
  if (!root || !hips) return;
  const Engine::Vector3 h = hips->position();
  transform()->SetPosition({h.x, root->position().y, h.z});
}

void CharacterHipsGroundTransform::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(characterRoot);
  map.Remap(characterHips);
}

}  // namespace VantrelPuzzle
