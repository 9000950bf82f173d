/*
 * Works out one step towards a target, and where a segment leaves a circle; CalculateMovementDelta
 * reads what SetTarget stored and returns the step without moving the transform.
 */
#include "engine/navigation/AgentController.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace Engine {

void AgentController::SetTarget(Vector3 target, float speed, float maxSpeed) {
  target_ = target;
  speed_ = speed;
  maxSpeed_ = maxSpeed;
}

Vector3 AgentController::CalculateMovementDelta(float deltaTime) const {
  const Vector3 from = transform()->position();
  Vector3 to = target_ - from;
  if (movementPlane == Plane::XZ)
    to.y = 0.0f;
  else
    to.z = 0.0f;
  const float distance = to.magnitude();
  if (distance <= 0.00001f || deltaTime <= 0.0f) return Vector3::zero();
  // With speed 5, maxSpeed 3, a deltaTime of 0.1 and 10 units to go, the step is 0.3; a negative
  // speed counts as 0.
  const float length = std::min(std::max(std::min(speed_, maxSpeed_), 0.0f) * deltaTime, distance);
  return to * (length / distance);
}

float LineCircleIntersectionFactor(Vector3 centre, Vector3 p1, Vector3 p2, float radius) {
  const float dx = p2.x - p1.x, dz = p2.z - p1.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  if (length <= 0.00001f) return 1.0f;
  const float ux = dx / length, uz = dz / length;
  const float ox = p1.x - centre.x, oz = p1.z - centre.z;
  const float b = ox * ux + oz * uz;
  // Held at 0 when the line misses the circle, which gives its point nearest the centre instead of
  // NaN.
  const float disc = std::max(b * b - (ox * ox + oz * oz - radius * radius), 0.0f);
  return (-b + std::sqrt(disc)) / length;
}

}  // namespace Engine
