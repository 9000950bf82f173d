#pragma once
#include "engine/core/Vector3.h"

namespace Engine {

// The points p with Dot(normal, p) + distance = 0; the side the normal points
// to is positive.
struct Plane {
  Vector3 normal;
  float distance = 0.0f;
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
};

}  // namespace Engine
