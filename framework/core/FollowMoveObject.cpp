/*
 * Moves an effect part of the way to its target in each late update. Init sets the target and
 * turns following on; Despawn undoes both.
 */
#include "framework/core/FollowMoveObject.h"

#include "engine/Time.h"
#include "engine/core/Mathf.h"

namespace Drovane {

void FollowMoveObject::Awake() {
  ParticleObject::Awake();
  _thisTr = transform();
  _isOn = false;
}

void FollowMoveObject::Init(Engine::Transform* followTarget, Engine::Vector3 initPos) {
  followTargetTr = followTarget;
  _isOn = true;
  transform()->SetLocalPosition(initPos);
}

void FollowMoveObject::LateUpdate() {
  Engine::Transform* target = followTargetTr.Get();
  if (!_isOn || !target) return;
  const Engine::Vector3 position = _thisTr->position();
  const Engine::Vector3 goalOf = target->position() + posOffSet;
  // An axis that is not followed takes its own position as goal, so its gap is zero.
  const Engine::Vector3 goal{isFollowX ? goalOf.x : position.x, isFollowY ? goalOf.y : position.y,
                             isFollowZ ? goalOf.z : position.z};
  // At speed 5, a 0.02 s frame closes a tenth of the gap; a 0.5 s frame gives 2.5, clamped to 1 so
  // it lands on the goal without overshooting.
  const float t = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * moveSpeed);
  _thisTr->SetPosition(position + (goal - position) * t);
}

void FollowMoveObject::Despawn() {
  followTargetTr.Reset();
  _isOn = false;
  ParticleObject::Despawn();
}

}  // namespace Drovane
