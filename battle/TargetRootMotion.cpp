/*
 * Splits each animator move between this object and a target, counting both the clip's own shift
 * and the shift caused by turning around the animator.
 */
#include "battle/TargetRootMotion.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::Battle {

void TargetRootMotion::OnAnimatorMove(Engine::Animator& animator) {
  Engine::Transform* to = target.Get();
  if (!to || _animator.Get() != &animator) return;
  to->SetRotation(animator.rootRotation());
  const Engine::Vector3 offset = to->position() - animator.transform()->position();
  // Turning about the animator also swings the target: an offset of (1, 0, 0) turned 180 degrees
  // about y becomes (-1, 0, 0), so turn is (-2, 0, 0).
  const Engine::Vector3 turn = animator.deltaRotation() * offset - offset;
  const Engine::Vector3 delta = animator.deltaPosition();
  if (xz) {
    Engine::Transform* self = transform();
    Engine::Vector3 p = self->position();
    p.y += turn.y + delta.y;
    self->SetPosition(p);
    to->SetPosition(to->position() + Engine::Vector3{turn.x + delta.x, 0.0f, turn.z + delta.z});
  } else {
    to->SetPosition(to->position() + turn + delta);
  }
}

void TargetRootMotion::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(target);
  map.Remap(_animator);
}

}  // namespace VantrelPuzzle::Battle
