/*
 * Moves one weight between 0 and 1 with a tween and copies it to the body solver and both leg
 * constraints in every LateUpdate, so the three stay in step.
 */
#include "gameui/character/CharacterConstraintController.h"

#include "engine/CloneMap.h"
#include "engine/anim/Tweens.h"
#include "gameui/character/TransformOffsetConstraint.h"

namespace VantrelPuzzle::GameItem {

void CharacterConstraintController::Activate(bool activate) {
  if (activate ? _lerpValue >= 1.0f : _lerpValue <= 0.0f) return;
  if (_tween.IsActive()) _tween.Kill();
  const float to = activate ? 1.0f : 0.0f;
  // The time shrinks with the distance left: at 0.25 with lertTime 2, turning on takes 1.5 and
  // turning off 0.5.
  const float duration = activate ? lertTime * (1.0f - _lerpValue) : _lerpValue * lertTime;
  Engine::Ref<CharacterConstraintController> self(this);
  // The callbacks hold a checked reference, so a tween step after the component is gone does
  // nothing.
  _tween = Engine::Tweens::To([self] { return self ? self->_lerpValue : 0.0f; },
                              [self](float v) {
                                if (self) self->_lerpValue = v;
                              },
                              to, duration)
               .SetEase(easeType)
               .SetTarget(this);
}

void CharacterConstraintController::LateUpdate() {
  if (Engine::BodyIkSolver* solver = ik.Get()) solver->IKPositionWeight = _lerpValue;
  if (TransformOffsetConstraint* leg = leftLeg.Get()) leg->weight = _lerpValue;
  if (TransformOffsetConstraint* leg = rightLeg.Get()) leg->weight = _lerpValue;
}

void CharacterConstraintController::OnDestroy() {
  if (_tween.IsActive()) _tween.Kill();
}

void CharacterConstraintController::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(leftLeg);
  map.Remap(rightLeg);
  map.Remap(ik);
}

}  // namespace VantrelPuzzle::GameItem
