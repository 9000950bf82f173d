#pragma once
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace Engine {

// Spherical interpolation of positions: the direction turns about the
// origin, the length goes linearly. Opposite directions turn about
// normalise(from x up), else normalise(from x right), so a move along x
// stays in its plane; a zero vector falls back to linear interpolation.
inline Vector3 SlerpUnclamped(Vector3 from, Vector3 to, float t) {
  const float la = from.magnitude();
  const float lb = to.magnitude();
  if (la < 1e-6f || lb < 1e-6f) return Vector3::LerpUnclamped(from, to, t);
  const Vector3 a = from / la;
  const Vector3 b = to / lb;
  const float length = la + (lb - la) * t;
  const float cosine = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
  Vector3 axis = Vector3::Cross(a, b);
  if (axis.sqrMagnitude() < 1e-12f) {
    if (cosine > 0.0f) return a * length;
    axis = Vector3::Cross(a, Vector3::up());
    if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(a, Vector3::right());
  }
  axis = axis.normalized();
  // Rodrigues' rotation of a about an axis perpendicular to it.
  const float turn = std::acos(cosine) * t;
  return (a * std::cos(turn) + Vector3::Cross(axis, a) * std::sin(turn)) * length;
}

inline Vector3 Slerp(Vector3 from, Vector3 to, float t) { return SlerpUnclamped(from, to, Mathf::Clamp01(t)); }

}  // namespace Engine
