/*
 * Flies an object along a cubic Bezier curve. Init fixes the four control points and a random
 * duration, then each Update re-reads the target's position into the last point, advances the
 * timer and places the object. Two countdown coroutines, one from enabling and one from the first
 * trigger contact, can destroy it earlier; only arrival in Update runs the callback.
 */
#include "gameui/presentation/BezierMissile.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

namespace VantrelPuzzle {

using Engine::Vector3;

namespace {

// Draws points in the enclosing cube until one falls inside the sphere, about half of the tries,
// which spreads the results evenly through the volume.
Vector3 InsideUnitSphere() {
  while (true) {
    const Vector3 p{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                    Engine::Random::Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

// Repeated interpolation between neighbouring points; at e = 0.5 the result is (p0 + 3 p1 + 3 p2 +
// p3) / 8.
Vector3 Bezier(const std::array<Vector3, 4>& p, float e) {
  const Vector3 a = Vector3::LerpUnclamped(p[0], p[1], e), b = Vector3::LerpUnclamped(p[1], p[2], e),
                c = Vector3::LerpUnclamped(p[2], p[3], e);
  const Vector3 d = Vector3::LerpUnclamped(a, b, e), f = Vector3::LerpUnclamped(b, c, e);
  return Vector3::LerpUnclamped(d, f, e);
}

}  // namespace

void BezierMissile::Init(Engine::Transform* startTr, Engine::Transform* nextTr, Engine::Transform* endTr, float speed,
                         float newPointDistanceFromStartTr, float newPointDistanceFromEndTr, bool lockZ,
                         std::function<void()> arrivedFn) {
  arrivedCallback = std::move(arrivedFn);
  lockAxisZ = lockZ;
  m_speed = speed;
  _init = true;
  m_timerMax = Engine::Random::Range(0.8f, 1.0f);
  // A missing start falls back to the origin, and a missing next or end to the start.
  const Vector3 start = startTr ? startTr->position() : Vector3::zero();
  const Vector3 next = nextTr ? nextTr->position() : start;
  const Vector3 end = endTr ? endTr->position() : start;
  m_points[0] = start;
  m_points[1] = next + InsideUnitSphere() * newPointDistanceFromStartTr;
  const float d = newPointDistanceFromEndTr;
  const float r = Engine::Random::Range(-1.0f, 1.0f);
  const float u = Engine::Random::Range(-1.0f, 1.0f);
  const float f = Engine::Random::Range(0.8f, 1.0f);
  const Vector3 right = endTr ? endTr->right() : Vector3::right();
  const Vector3 up = endTr ? endTr->up() : Vector3::up();
  const Vector3 forward = endTr ? endTr->forward() : Vector3::forward();
  // Halfway between next and end, shifted along the target's own axes: with d = 2, up to 2 units
  // sideways and vertically, and 1.6 to 2 forward.
  m_points[2] = (end + next) * 0.5f + right * (r * d) + up * (u * d) + forward * (f * d);
  m_points[3] = end;
  targetPosition = endTr;
  transform()->SetPosition(start);
  gameObject()->SetActive(true);
  if (lockZ) {
    m_points[1].z = start.z;
    m_points[2].z = start.z;
  }
}

Vector3 BezierMissile::Evaluate(float s) const {
  return Bezier(m_points, std::clamp(timeCurve.Evaluate(s), 0.0f, 1.0f));
}

void BezierMissile::OnEnable() { StartCoroutine(_DestroyAfter(LifeTime)); }

// The flag lets only the first contact start the short countdown; the missile flies on meanwhile
// and may still arrive.
void BezierMissile::OnTriggerEnter() {
  if (_dying) return;
  _dying = true;
  StartCoroutine(_DestroyAfter(TriggerDelay));
}

Engine::Routine BezierMissile::_DestroyAfter(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  Engine::Object::Destroy(gameObject());
}

void BezierMissile::Update() {
  if (!_init) return;
  if (m_timerMax < m_timerCurrent) {
    // Cleared before the callback, so IsFlying is already false inside it and arrival cannot run
    // twice.
    _init = false;
    if (arrivedCallback) arrivedCallback();
    Engine::Object::Destroy(gameObject());
    return;
  }
  // The end follows the target wherever it has moved.
  if (Engine::Transform* target = targetPosition.Get()) m_points[3] = target->position();
  m_timerCurrent += Engine::Time::deltaTime() * m_speed;
  // With m_timerMax 0.9 and speed 2 the flight takes about 0.45 s. The last step may pass 1;
  // Evaluate clamps the curve's result to 1, the end point.
  const float s = m_timerCurrent / m_timerMax;
  const Vector3 position = Evaluate(s);
  transform()->SetPosition(position);
  const Vector3 ahead = Evaluate(std::clamp(s + rotAhead, 0.0f, 1.0f));
  // Near the end both points coincide and give no direction, so the last rotation stays.
  if ((ahead - position).sqrMagnitude() > 1e-10f)
    transform()->SetRotation(Engine::Quaternion::LookRotation(ahead - position));
}

}  // namespace VantrelPuzzle
