/*
 * Adds a weighted turn to one bone's local Euler angles in the frame step that updateType picks.
 */
#include "gameui/character/TransformOffsetConstraint.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::GameItem {

void TransformOffsetConstraint::Apply() {
  Engine::Transform* bone = source.Get();
  if (!bone || !isActivate) return;
  const Engine::Vector3 euler = bone->localEulerAngles();
  const Engine::Vector3 offset = bone->InverseTransformVector(offsetRot);
  // A weight of 0.5 adds half the converted offset; the default 0 adds nothing.
  bone->SetLocalEulerAngles(euler + offset * weight);
}

void TransformOffsetConstraint::RemapReferences(const Engine::CloneMap& map) { map.Remap(source); }

}  // namespace VantrelPuzzle::GameItem
