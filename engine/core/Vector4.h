/*
 * Four-float value type whose operations work component by component and return new values.
 */
#pragma once
#include "engine/core/Vector3.h"

namespace Engine {

// Four floats; margins and shader parameters.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  // Equality is a tolerance: the squared distance must stay below 1e-10, so vectors less than
  // about 0.00001 apart match. A gap of 0.000005 in x squares to 2.5e-11 and counts as equal; a
  // NaN component matches nothing.
  bool operator==(Vector4 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vector4 o) const { return !(*this == o); }
};

}  // namespace Engine
