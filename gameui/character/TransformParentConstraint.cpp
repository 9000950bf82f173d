/*
 * Turns a bone towards a target with one stateless function that two components share.
 */
#include "gameui/character/TransformParentConstraint.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::GameItem {

void TransformParentConstraint::Aim(Engine::Transform* target, Engine::Transform* source, bool active,
                                    Engine::Quaternion initial) {
  if (!target || !source || !active) return;
  const Engine::Vector3 d = target->position() - source->position();
  // A zero vector gives no direction to look along, hence the separate case. Otherwise the
  // captured rotation, on the right, applies first and the look turn after it.
  if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
    source->SetRotation(initial);
  else
    source->SetRotation(Engine::Quaternion::LookRotation(d, Engine::Vector3::up()) * initial);
}

void TransformParentConstraint::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(target);
  map.Remap(source);
}

}  // namespace VantrelPuzzle::GameItem
