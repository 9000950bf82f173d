/*
 * Provides the 2D float vector: arithmetic, lengths, interpolation and angles. Operations work on
 * copies, apart from Normalize, Set and the compound assignments, which change the vector in
 * place. Equality has a tolerance, and several functions give tiny vectors a fixed result instead
 * of dividing by their length.
 */
#pragma once
#include "engine/core/Mathf.h"

namespace Engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // A length of 1e-5 or less yields zero, not a unit vector, so callers needing a direction must
    // check for it.
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny) { x = nx; y = ny; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // No zero check: dividing by 0 gives infinities or NaN.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  // Equal within 1e-5 in length, as the engine compares vectors.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // True whenever a component is NaN, as the comparison in == then fails.
  bool operator!=(Vector2 o) const { return !(*this == o); }
  // Any index other than 0 reads y.
  float operator[](int i) const { return i == 0 ? x : y; }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return LerpUnclamped(a, b, t); }
  // t outside [0, 1] extrapolates along the line.
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Landing exactly on target avoids overshoot. Otherwise, from (0, 0) towards (3, 4) with
    // maxDelta 2, m is 5 and the result (1.2, 1.6). The zero test prevents 0 / 0 when maxDelta is
    // negative.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares saves the root for short vectors. (3, 4) limited to 2.5 becomes (1.5, 2).
    if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
    return v;
  }
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  static float SignedAngle(Vector2 from, Vector2 to) {
    // Positive from x towards y: right to up is 90, up to right -90. Opposite vectors with a zero
    // cross product give 180, not -180.
    float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
  }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace Engine
