/*
 * Provides the 3D float vector that the rotation code builds on, with products, projection,
 * interpolation and angles. It converts implicitly to and from Vector2, so either type can be
 * passed where the other is expected. Equality has a tolerance, and tiny vectors get fixed results
 * in normalized, Project and Angle. Slerp clamps t and leaves the work to SlerpUnclamped, which
 * treats direction and length separately.
 */
#pragma once
#include <cmath>

#include "engine/core/Vector2.h"

namespace Engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: the engine converts freely
  // Drops z without notice: (1, 2, 3) becomes (1, 2), and converting back gives (1, 2, 0).
  constexpr operator Vector2() const { return {x, y}; }      // NOLINT

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // The cutoff returns exactly zero, which lets Quaternion::LookRotation detect a missing
    // direction by its squared length.
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
  }
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Equal within 1e-5 in length, as the engine compares vectors.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vector3 o) const { return !(*this == o); }
  // Indices other than 0 and 1 read z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order sets the sign: right x up is forward, up x right is back. Parallel inputs give zero, and
  // for unit inputs the length is the sine of the angle between them.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // The last step returns target itself, so repeated calls with a positive maxDelta arrive
    // without circling it.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Rescales to maxLength with the direction kept; shorter vectors come back unchanged.
    if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
    return v;
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 * 2 = 3, so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
  }
  // Unsigned angle in degrees.
  static float Angle(Vector3 from, Vector3 to) {
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // The clamp keeps a rounded ratio such as 1.0000001 from turning into NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Spherical interpolation of positions: the direction turns about the
  // origin, the length goes linearly. Opposite directions turn about
  // normalise(from x up), else normalise(from x right), so a move along x
  // stays in its plane; a zero vector falls back to linear interpolation.
  static Vector3 SlerpUnclamped(Vector3 from, Vector3 to, float t);
  static Vector3 Slerp(Vector3 from, Vector3 to, float t) { return SlerpUnclamped(from, to, Mathf::Clamp01(t)); }
};

// Going from (2, 0, 0) to (0, 4, 0) at t = 0.5, the length is 3 and the turn 45 degrees about z,
// giving about (2.12, 2.12, 0).
inline Vector3 Vector3::SlerpUnclamped(Vector3 from, Vector3 to, float t) {
  const float la = from.magnitude();
  const float lb = to.magnitude();
  // Without a length there is no direction to turn from or to.
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(from, to, t);
  const Vector3 a = from / la;
  const Vector3 b = to / lb;
  const float length = la + (lb - la) * t;
  const float cosine = Mathf::Clamp(Dot(a, b), -1.0f, 1.0f);
  Vector3 axis = Cross(a, b);
  // The cross product vanishes for equal and for opposite directions alike; the sign of the cosine
  // tells them apart.
  if (axis.sqrMagnitude() < 1e-12f) {
    // Same direction: only the length changes.
    if (cosine > 0.0f) return a * length;
    axis = Cross(a, up());
    // a lies along y, so its cross product with up vanished as well.
    if (axis.sqrMagnitude() < 1e-12f) axis = Cross(a, right());
  }
  // The cross product's length is a sine, while the rotation below needs a unit axis.
  axis = axis.normalized();
  // Rodrigues' rotation of a about an axis perpendicular to it.
  const float turn = std::acos(cosine) * t;
  // The formula's third term, along the axis, is zero because a is perpendicular to it.
  return (a * std::cos(turn) + Cross(axis, a) * std::sin(turn)) * length;
}

// Lets the scalar stand on the left, as in 2.0f * v.
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace Engine
