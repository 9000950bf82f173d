#pragma once
#include <functional>

#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/anim/Curve.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace VantrelPuzzle::InGameUI {

class TrailTarget;
class TrailTargetArea;

// A pooled projectile flying a curved path at 20 world units per second of
// game time; it calls back once on arrival, still at the arrival point, then
// goes back to its pool.
class TrailMove : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TrailMove)
  ENGINE_COMPONENT(TrailMove)

  static constexpr float UnitsPerSecond = 20.0f;

  TrailMove() = default;
  TrailMove(const TrailMove& other)
      : Drovane::MonoBehaviourPoolObject(other), distCurve(other.distCurve), heightCurve(other.heightCurve) {}

  // Fraction of the straight way covered, and the sideways offset, over 0..1.
  Engine::AnimationCurve distCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::AnimationCurve heightCurve;

  Engine::Vector3 MoveToPosition(Engine::Vector3 position, std::function<void()> onMoveEnd);
  Engine::Vector3 MoveToTarget(const TrailTarget& trailTarget, std::function<void()> onMoveEnd);
  Engine::Vector3 MoveToArea(const TrailTargetArea& trailTargetArea, std::function<void()> onMoveEnd);
  void MoveEnd();

  bool IsFlying() const { return _started; }
  // The rotation that looks along `direction` (unit length) with (0, 0, -1)
  // as up, as `Quaternion::LookRotation` gives it; a direction in the board's
  // plane takes a closed form with one square root.
  static Engine::Quaternion FacingRotation(Engine::Vector3 direction);
  Engine::Vector3 Right() const { return _right; }

 protected:
  void Update() override;

 private:
  Engine::Vector3 _targetPosition{};
  bool _started = false;
  Engine::Vector3 _right{};
  float _startTime = 0.0f;
  Engine::Vector3 _startPosition{};
  Engine::Vector3 _diff{};
  float _dist = 0.0f;
  float _speed = 0.0f;
  std::function<void()> _onMoveEnd;
};

// A target disc: each trail aims at a random point of it (x-y plane).
class TrailTargetArea : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TrailTargetArea)
  ENGINE_COMPONENT(TrailTargetArea)

  float radius = 1.0f;
  // Uniform over the disc, drawn from the battle's chance source.
  Engine::Vector3 GetTargetPosition() const;
};

// Keeps itself at the on-screen place of a 3D character, in the board
// camera's world.
class TrailTarget : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TrailTarget)
  ENGINE_COMPONENT(TrailTarget)

  Engine::Ref<Engine::Transform> target;
  Engine::Ref<Engine::Camera> worldCamera;
  Engine::Ref<Engine::RectTransform> worldRenderTarget;
  Engine::Ref<Engine::Camera> boardCamera;

  void MoveTargetProjectedPosition();

 protected:
  void LateUpdate() override { MoveTargetProjectedPosition(); }
};

}  // namespace VantrelPuzzle::InGameUI
