#pragma once
#include <array>

#include "engine/core/Vector3.h"

namespace Engine {

class Camera;

// The points p with Dot(normal, p) + distance = 0; the side the normal points
// to is positive.
struct Plane {
  Vector3 normal;
  float distance = 0.0f;
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
};

// The six planes bounding a camera's view, normals inward (a point inside is at
// a signed distance of 0 or more from each): left, right, bottom, top, near, far.
std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);

}  // namespace Engine
