#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {

// Steers an agent towards its target on its movement plane; no avoidance of
// other agents (the ground keeps agents apart).
class AgentController : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, AgentController)
  ENGINE_COMPONENT(AgentController)
  enum class Plane { XZ, XY };

  float priority = 0.5f;
  Plane movementPlane = Plane::XZ;

  void SetTarget(Vector3 target, float speed, float maxSpeed);
  // Towards the target on the plane, at most min(speed, maxSpeed) x dt long
  // and never past the target.
  Vector3 CalculateMovementDelta(float deltaTime) const;
  Vector3 target() const { return target_; }
  float speed() const { return speed_; }
  float maxSpeed() const { return maxSpeed_; }

 private:
  Vector3 target_ = Vector3::zero();
  float speed_ = 0.0f;
  float maxSpeed_ = 0.0f;
};

// On the ground plane (x-z): how far along p1 -> p2 (as a share of its
// length) the segment leaves the circle of radius r around the centre; 1 for
// a segment shorter than 0.00001. Not clamped.
float LineCircleIntersectionFactor(Vector3 centre, Vector3 p1, Vector3 p2, float radius);

}  // namespace Engine
