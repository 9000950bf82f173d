#pragma once
#include <string>

namespace PellowBase {

// A small value vector of the chat group (outpost positions). Squared distances
// only: the callers compare against a squared range and never need the root.
struct SharedVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  SharedVector3() = default;
  SharedVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  float SqrDistance() const { return x * x + y * y + z * z; }
  static float SqrDistance(const SharedVector3& v) { return v.SqrDistance(); }
  float SqrDistanceFromTarget(const SharedVector3& target) const { return (*this - target).SqrDistance(); }
  bool IsInRange(const SharedVector3& target, float range) const {
    return SqrDistanceFromTarget(target) <= range * range;
  }
  static bool IsInRange(const SharedVector3& v, const SharedVector3& target, float range) {
    return v.IsInRange(target, range);
  }
  bool IsSame(const SharedVector3& v) const { return x == v.x && y == v.y && z == v.z; }

  friend SharedVector3 operator+(const SharedVector3& a, const SharedVector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend SharedVector3 operator-(const SharedVector3& a, const SharedVector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend SharedVector3 operator*(const SharedVector3& v, float f) { return {v.x * f, v.y * f, v.z * f}; }
  friend SharedVector3 operator*(float f, const SharedVector3& v) { return v * f; }
  friend bool operator==(const SharedVector3& a, const SharedVector3& b) { return a.IsSame(b); }
};

// For the generated printer of the chat packets that hold one.
void PrintValue(std::string& out, const SharedVector3& value);

}  // namespace PellowBase
