#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A path-finding agent as data, walking straight to its destination on the
// fixed step (no mesh, no avoidance): it stops at its stopping distance.
// Tests may hold its velocity with `SetVelocityOverride` (a blocked agent).
class NavMeshAgent : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, NavMeshAgent)
  ENGINE_COMPONENT(NavMeshAgent)

  bool isStopped = false;
  float stoppingDistance = 0.0f;
  int avoidancePriority = 50;  // lower numbers are more important
  float speed = 3.5f;
  float radius = 0.5f;

  Vector3 destination() const { return destination_; }
  void SetDestination(Vector3 d) {
    destination_ = d;
    hasPath_ = true;
  }
  bool hasPath() const { return hasPath_; }
  Vector3 velocity() const { return velocity_; }
  void SetVelocityOverride(bool on, Vector3 v = {}) {
    overrideVelocity_ = on;
    velocity_ = v;
  }

  void FixedUpdate() override;

 private:
  Vector3 destination_;
  Vector3 velocity_;
  bool hasPath_ = false;
  bool overrideVelocity_ = false;
};

// A path-finding obstacle as data: a box (size along each axis) or a round one.
class NavMeshObstacle : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, NavMeshObstacle)
  ENGINE_COMPONENT(NavMeshObstacle)

  enum class Shape { Capsule = 0, Box = 1 };
  Shape shape = Shape::Capsule;
  Vector3 size{1, 1, 1};
  float radius = 0.5f;
};

}  // namespace Engine
