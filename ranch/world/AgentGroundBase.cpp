/*
 * Chooses world-space positions for agents, either from spawn discs or from within a waypoint
 * polygon, and keeps agents on a polygon ground from overlapping. The polygon ground converts its
 * waypoints to local space once, moves the agent's position into that space, finds where
 * axis-parallel lines through it cross the edges, and converts the chosen point back. Separation
 * is independent of that choice and works on the agent list directly.
 */
#include "ranch/world/AgentGroundBase.h"

#include <cfloat>
#include <cmath>

#include "engine/Transform.h"
#include "engine/core/Random.h"
#include "engine/core/RandomPoint.h"
#include "framework/core/Waypoints.h"

namespace VantrelPuzzle::Ranch {

using Engine::Vector3;

Vector3 AgentGroundBase::GetRandomPosition(Engine::Transform* agentTransform, float nowAngle) {
  (void)agentTransform;
  (void)nowAngle;
  return Vector3::zero();
}

Vector3 SpawnSphere::GetRandomPosition() {
  const Vector3 u = Engine::RandomInsideUnitSphere();
  // The offset is scaled in local space, so the transform's own placement also applies to the
  // disc.
  return transform()->TransformPoint(Vector3{u.x, 0.0f, u.z} * radius);
}

void AgentGround::OnEnable() {
  // Starting from an empty list keeps a second enable from entering the same shapes twice.
  _SpawnMeshs.clear();
  for (SpawnSphere* shape : GetComponentsInChildren<SpawnSphere>(true)) _SpawnMeshs.emplace_back(shape);
}

Vector3 AgentGround::GetRandomPosition(Engine::Transform* agentTransform, float nowAngle) {
  (void)nowAngle;
  // Destroyed shapes go first, because the drawn entry is dereferenced without another check. With
  // none left, the agent stays where it is.
  std::erase_if(_SpawnMeshs, [](const Engine::Ref<SpawnSphere>& s) { return !s.IsAssigned(); });
  if (_SpawnMeshs.empty()) return agentTransform ? agentTransform->position() : Vector3::zero();
  const int pick = Engine::Random::Range(0, static_cast<int32_t>(_SpawnMeshs.size()));
  return _SpawnMeshs[static_cast<size_t>(pick)]->GetRandomPosition();
}

NavGround::NAVI_DIR NavGround::ExcludedDirection(float nowAngle) {
  // The quarter opposite the facing angle: 0 gives 2 (DOWN), 90 gives 3 (LEFT), and 180 gives 4,
  // which wraps to 0 (TOP). The cast and the division truncate, so 89.9 still counts as quarter 0.
  int d = static_cast<int>(nowAngle) / 90 + 2;
  if (d >= 4) d -= 4;
  // Angles below -90 would give a negative quarter; keep it on the circle.
  d = ((d % 4) + 4) % 4;
  return static_cast<NAVI_DIR>(d);
}

bool NavGround::_GetRandomPositon(const std::vector<Vector3>& corners, Vector3 p, NAVI_DIR d, Vector3& result) {
  result = p;
  if (corners.empty()) return false;
  float xMin = -FLT_MAX, xMax = FLT_MAX, zMin = -FLT_MAX, zMax = FLT_MAX;
  bool left = false, right = false, below = false, above = false;
  bool hCross = false, vCross = false;
  float nx = 0.0f, nz = 0.0f, nxDist = FLT_MAX, nzDist = FLT_MAX;
  Vector3 prev = corners.back();
  for (const Vector3& cur : corners) {
    // An edge counts only if its ends lie on different sides of p's line. An edge parallel to the
    // line therefore never counts, which keeps the division below from having a zero divisor, and
    // a corner exactly on the line is treated as lying on one fixed side.
    if ((prev.z > p.z) != (cur.z > p.z)) {
      const float x = prev.x + (p.z - prev.z) * (cur.x - prev.x) / (cur.z - prev.z);
      if (p.x < x) {
        right = true;
        // The nearest crossing bounds this side. For the excluded direction the bound collapses to
        // p itself, yet the flag is still set, so the inside test below is unaffected.
        xMax = d == NAVI_DIR::RIGHT ? p.x : std::min(xMax, x);
      } else if (p.x > x) {
        left = true;
        xMin = d == NAVI_DIR::LEFT ? p.x : std::max(xMin, x);
      }
      hCross = true;
      if (std::fabs(x - p.x) < nxDist) {
        nxDist = std::fabs(x - p.x);
        nx = x;
      }
    }
    if ((prev.x > p.x) != (cur.x > p.x)) {
      const float z = prev.z + (p.x - prev.x) * (cur.z - prev.z) / (cur.x - prev.x);
      if (p.z < z) {
        above = true;
        zMax = d == NAVI_DIR::TOP ? p.z : std::min(zMax, z);
      } else if (p.z > z) {
        below = true;
        zMin = d == NAVI_DIR::DOWN ? p.z : std::max(zMin, z);
      }
      vCross = true;
      if (std::fabs(z - p.z) < nzDist) {
        nzDist = std::fabs(z - p.z);
        nz = z;
      }
    }
    prev = cur;
  }
  if (left && right && below && above) {
    // The draw also selects the axis. With a width of 2 and a depth of 6 the ratio is 0.25, so 0.1
    // moves along x to xMin + 0.2, while 0.6 moves along z to zMin + 3.6.
    const float r0 = Engine::Random::Range(0.01f, 0.99f);
    if (r0 <= (xMax - xMin) / ((zMax - zMin) + (xMax - xMin))) {
      result = {xMin + (xMax - xMin) * r0, p.y, p.z};
      return true;
    }
    if (zMax == zMin) return false;
    result = {p.x, p.y, zMin + (zMax - zMin) * r0};
    return true;
  }
  // Outside: lead back onto the polygon by the nearest crossing, just past it.
  float best = FLT_MAX;
  // With p.x at 5 and the nearest crossing at 3, x becomes 2.9999. The z candidate replaces it
  // only when strictly nearer; with no crossing at all, result stays p.
  if (hCross) {
    const float x = nx < p.x ? nx - 0.0001f : nx + 0.0001f;
    result = {x, p.y, p.z};
    best = std::fabs(x - p.x);
  }
  if (vCross) {
    const float z = nz < p.z ? nz - 0.0001f : nz + 0.0001f;
    if (std::fabs(z - p.z) < best) result = {p.x, p.y, z};
  }
  return false;
}

Vector3 NavGround::GetRandomPosition(Engine::Transform* agentTransform, float nowAngle) {
  const NAVI_DIR d = ExcludedDirection(nowAngle);
  // The flag is set only once a waypoint list is found, so a ground without one looks again on the
  // next call. After that, changes to the waypoints are not picked up.
  if (!_cached) {
    if (!wps.IsAssigned()) wps = GetComponentInChildren<Drovane::Waypoints>(true);
    if (Drovane::Waypoints* list = wps.Get()) {
      for (const Vector3& w : list->GetCachedPoints(false)) _cachedWP.push_back(transform()->InverseTransformPoint(w));
      _cached = true;
    }
  }
  const Vector3 at = agentTransform ? agentTransform->position() : Vector3::zero();
  if (_cachedWP.empty()) return at;
  Vector3 r;
  // The returned flag can be ignored, because result is filled in either way.
  _GetRandomPositon(_cachedWP, transform()->InverseTransformPoint(at), d, r);
  return transform()->TransformPoint(r);
}

void NavGround::AddAgent(AgentBase* agent) {
  // An agent listed twice would be pushed twice per pass.
  for (const auto& a : agents)
    if (a.Get() == agent) return;
  agents.emplace_back(agent);
}

void NavGround::RemoveAgent(AgentBase* agent) {
  std::erase_if(agents, [agent](const Engine::Ref<AgentBase>& a) { return a.Get() == agent; });
}

void NavGround::SeparateAgents() {
  for (const auto& refA : agents) {
    AgentBase* a = refA.Get();
    if (!a) continue;
    for (const auto& refB : agents) {
      AgentBase* b = refB.Get();
      if (!b || b == a) continue;
      // Positions are read again for each pair because earlier pushes may have moved a. Every pair
      // comes up from both sides: at distance 0.6 with radii 0.5, the first agent moves 0.08, then
      // the second sees an overlap of 0.32 and moves 0.064.
      const Vector3 pa = a->transform()->position(), pb = b->transform()->position();
      const Vector3 o{pb.x - pa.x, 0.0f, pb.z - pa.z};
      const float l = o.magnitude();
      // A pair at practically the same spot gets a zero direction, which avoids dividing by zero
      // and moves neither.
      const Vector3 dir = l > 0.00001f ? o / l : Vector3::zero();
      const float v = a->radius() + b->radius() - l;
      if (v > 0.0f) a->transform()->SetPosition(pa - dir * (v * 0.2f));
    }
  }
}

void NavGround::OnEnable() {
  // Lines the ground up with its parent, so the polygon's local space matches the parent's.
  transform()->SetLocalPosition(Vector3::zero());
  transform()->SetLocalRotation(Engine::Quaternion::identity());
  transform()->SetLocalScale(Vector3::one());
}

}  // namespace VantrelPuzzle::Ranch
