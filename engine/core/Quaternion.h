/*
 * Builds, combines and blends 3D rotations held as four floats. Factories turn an axis and angle,
 * Euler angles or directions into a quaternion; operator* chains rotations or turns a vector, and
 * eulerAngles goes back to degrees. The fields are stored unchecked, yet rotation, Inverse and
 * Angle depend on unit length, so blending ends with normalized().
 */
#pragma once
#include "engine/core/Vector3.h"

namespace Engine {

// Unit quaternion rotation. Euler angles are degrees applied z, then x, then y,
// the engine's convention.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // The right operand acts first: (a * b) * v equals a * (b * v).
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Expands to the rotation matrix, which holds for unit length. A 90 degree turn about y (y = w =
  // 0.7071) has wy = yy = 1, so (0, 0, 1) becomes (1, 0, 0).
  Vector3 operator*(Vector3 v) const {
    float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
    float xx = x * x2, yy = y * y2, zz = z * z2;
    float xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
  }
  // Same rotation within float error (q and -q are the same rotation).
  bool operator==(Quaternion o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
  bool operator!=(Quaternion o) const { return !(*this == o); }

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The conjugate, which is the inverse only at unit length.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  Quaternion normalized() const {
    float m = Mathf::Sqrt(Dot(*this, *this));
    return m < 1e-6f ? identity() : Quaternion(x / m, y / m, z / m, w / m);
  }

  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  static Quaternion Euler(float ex, float ey, float ez) {
    Quaternion qx = AngleAxis(ex, Vector3::right());
    Quaternion qy = AngleAxis(ey, Vector3::up());
    Quaternion qz = AngleAxis(ez, Vector3::forward());
    return qy * qx * qz;
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

  // Each angle in [0, 360).
  Vector3 eulerAngles() const {
    // Matrix elements of qy * qx * qz as built by Euler: r12 is -sin(x), and the pairs given to
    // atan2 share a factor cos(x) that cancels. Another order in Euler needs other elements here.
    float r02 = 2.0f * (x * z + w * y);
    float r12 = 2.0f * (y * z - w * x);
    float r22 = 1.0f - 2.0f * (x * x + y * y);
    float r10 = 2.0f * (x * y + w * z);
    float r11 = 1.0f - 2.0f * (x * x + z * z);
    float r00 = 1.0f - 2.0f * (y * y + z * z);
    float r20 = 2.0f * (x * z - w * y);
    float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    if (Mathf::Abs(sx) < 0.9999f) {
      ay = std::atan2(r02, r22);
      az = std::atan2(r10, r11);
    } else {
      // Near x = 90 or -90 degrees, y and z turn about the same axis, so y takes up both:
      // Euler(90, 30, 10) reads back as about (90, 20, 0).
      ay = std::atan2(-r20, r00);
      az = 0.0f;
    }
    auto wrap = [](float deg) {
      float v = Mathf::Repeat(deg, 360.0f);
      // Keeps a tiny negative angle from reading as 360.
      return v >= 360.0f - 1e-4f ? 0.0f : v;
    };
    return {wrap(ax * Mathf::Rad2Deg), wrap(ay * Mathf::Rad2Deg), wrap(az * Mathf::Rad2Deg)};
  }

  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // up was parallel to f, as when looking straight up, and the cross product vanished.
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::forward(), f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component large enough to divide by. A half turn about y has
    // trace -1 and m11 = 1, so s = 4 and y = 1.
    if (trace > 0.0f) {
      float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
  }

  static Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // Opposite directions give no cross product to turn about, so take a perpendicular axis; up
    // replaces right when a lies along x.
    if (d < -1.0f + 1e-6f) {
      Vector3 axis = Vector3::Cross(Vector3::right(), a);
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
      return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // sin(angle) and 1 + cos(angle) normalise to the half-angle sine and cosine. A zero input
    // vector ends as identity.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
  }

  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Turns below about 0.16 degrees count as exactly 0, which RotateTowards tests before
    // dividing.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
  }

  static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Negating b keeps its rotation but blends along the shorter arc.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .normalized();
  }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0.0f) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // sin(theta) nears 0 here and would spoil the division below.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
  }
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3; a step past the target stops at it.
    return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
  }
};

}  // namespace Engine
