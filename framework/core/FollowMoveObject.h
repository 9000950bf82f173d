/*
 * Declares an effect that follows a target, with per-axis switches, an offset and a speed as its
 * settings, and Init and Despawn as the start and end of following.
 */
#pragma once
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "framework/core/ParticleObject.h"

namespace Drovane {

// An effect that eases toward a target each late update, per chosen axis.
class FollowMoveObject : public ParticleObject {
 public:
  ENGINE_TYPE_NAME(Drovane, FollowMoveObject)
  ENGINE_COMPONENT(FollowMoveObject)

  FollowMoveObject() = default;
  // Copies the settings only. The target, cached transform and on flag start at their defaults, so
  // a copy stays still until its own Awake and Init have run.
  FollowMoveObject(const FollowMoveObject& other)
      : ParticleObject(other),
        isFollowX(other.isFollowX),
        isFollowY(other.isFollowY),
        isFollowZ(other.isFollowZ),
        posOffSet(other.posOffSet),
        moveSpeed(other.moveSpeed) {}

  Engine::Ref<Engine::Transform> followTargetTr;
  bool isFollowX = false;
  bool isFollowY = false;
  bool isFollowZ = false;
  Engine::Vector3 posOffSet = Engine::Vector3::zero();
  // The share of the remaining gap closed per second, not a distance, so the effect slows as it
  // nears the goal.
  float moveSpeed = 5;

  void Init(Engine::Transform* followTarget, Engine::Vector3 initPos);
  using MonoBehaviourPoolObject::Despawn;
  void Despawn() override;
  bool IsOn() const { return _isOn; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // Set in Awake, which must run before LateUpdate uses it.
  Engine::Transform* _thisTr = nullptr;
  bool _isOn = false;
};

}  // namespace Drovane
