/*
 * Evaluates a smooth curve through a list of points, either open or closed into a loop. The static
 * functions map t to a segment and a fraction within it, then blend four neighbouring points with
 * CatmullRom; the rotation and direction variants sample the same curve slightly further on. The
 * member functions apply this to the component's own points and convert to world space.
 */
#include "framework/core/Waypoints.h"

#include <cmath>

#include "engine/Transform.h"

namespace Drovane {

using Engine::Vector3;

// The four weights sum to 1, and the curve passes through start at u = 0 and end at u = 1;
// previous and next only shape the bend.
Vector3 Waypoints::CatmullRom(Vector3 previous, Vector3 start, Vector3 end, Vector3 next, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return previous * (-0.5f * u3 + u2 - 0.5f * u) + start * (1.5f * u3 - 2.5f * u2 + 1.0f) +
         end * (-1.5f * u3 + 2.0f * u2 + 0.5f * u) + next * (0.5f * u3 - 0.5f * u2);
}

Vector3 Waypoints::GetPosition(const Path& path, float t) {
  const int n = static_cast<int>(path.size());
  if (n == 0) return Vector3::zero();
  // An open path of n points has n - 1 segments: with 5 points, t = 0.6 gives e = 2.4, so segment
  // 2 at fraction 0.4.
  const float e = static_cast<float>(n - 1) * t;
  const int k = static_cast<int>(std::floor(e));
  const int i = ((k % n) + n) % n;
  // The end segments lack an outer neighbour, so the end point is repeated in its place.
  auto at = [&](int j) { return path[static_cast<size_t>(j < 0 ? 0 : j > n - 1 ? n - 1 : j)]; };
  return CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), e - static_cast<float>(k));
}

Vector3 Waypoints::GetLoopPosition(const Path& path, float t) {
  const int n = static_cast<int>(path.size());
  if (n == 0) return Vector3::zero();
  // A loop has one segment more, from the last point back to the first: with 4 points, t = 0.875
  // blends points 2, 3, 0 and 1 at fraction 0.5.
  const float e = static_cast<float>(n) * t;
  const int k = static_cast<int>(std::floor(e));
  // Indices wrap both ways: h - 1 at h = 0 is the last point, not -1.
  auto wrap = [n](int j) { return static_cast<size_t>(((j % n) + n) % n); };
  const int h = static_cast<int>(wrap(k));
  return CatmullRom(path[wrap(h - 1)], path[wrap(h)], path[wrap(h + 1)], path[wrap(h + 2)], e - static_cast<float>(k));
}

template <typename Eval>
void Waypoints::PositionAndRotation(Eval eval, float t, Vector3& position, Engine::Quaternion& rotation) {
  const Vector3 p = eval(t);
  const Vector3 q = eval(t + 0.001f);
  const Vector3 a = eval(t + 0.15f);
  const Vector3 b = eval(t + 0.15f + 0.001f);
  position = p;
  const Vector3 dNow = (q - p).normalized();
  const Vector3 dAhead = (b - a).normalized();
  const float dist = (a - p).magnitude();
  Vector3 up = Vector3{0.0f, 0.99999f, 0.0f};
  // Tilts the up vector towards the coming turn, by the change in direction per unit of distance.
  // The guard avoids dividing by zero when both samples coincide.
  if (dist > 0.0f) up = (dAhead - dNow) / dist + up;
  rotation = Engine::Quaternion::LookRotation(q - p, up);
}

void Waypoints::GetPositionAndRotation(const Path& path, float t, Vector3& position, Engine::Quaternion& rotation) {
  PositionAndRotation([&](float x) { return GetPosition(path, x); }, t, position, rotation);
}

void Waypoints::GetLoopPositionAndRotation(const Path& path, float t, Vector3& position, Engine::Quaternion& rotation) {
  PositionAndRotation([&](float x) { return GetLoopPosition(path, x); }, t, position, rotation);
}

void Waypoints::GetLoopPositionAndDirection(const Path& path, float t, Vector3& position, Vector3& foward) {
  position = GetLoopPosition(path, t);
  // Not normalized: its length is the distance covered in 0.001 of t.
  foward = GetLoopPosition(path, t + 0.001f) - position;
}

Waypoints::Path& Waypoints::GetCachedPoints(bool update) {
  // Changes to points or to the transform do not show until a call passes update as true.
  if (!_cached || update) {
    _cachedPoints.clear();
    for (const Vector3& p : points) _cachedPoints.push_back(transform()->TransformPoint(p));
    _cached = true;
  }
  return _cachedPoints;
}

// Reads points directly and bypasses the cache, so the result follows the current transform.
Vector3 Waypoints::GetPathPosition(float t) const { return transform()->TransformPoint(GetPosition(points, t)); }

Vector3 Waypoints::GetLoopPathPosition(float t) const {
  return transform()->TransformPoint(GetLoopPosition(points, t));
}

}  // namespace Drovane
