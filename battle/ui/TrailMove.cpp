/*
 * Flies pooled trails along a curve and works out where they should land. The three move calls end
 * in MoveToPosition, which fixes start, direction and speed once; Update then places the trail
 * from the elapsed game time until MoveEnd calls back and despawns it. The goal is read at launch,
 * so a target that moves later is not followed. A trail must stand at its starting point before a
 * move call.
 */
#include "battle/ui/TrailMove.h"

#include <cmath>

#include "battle/BattleRandom.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Quaternion.h"

namespace VantrelPuzzle::InGameUI {

namespace {
constexpr float kNoDistance = 0.00001f;
}

Engine::Quaternion TrailMove::FacingRotation(Engine::Vector3 d) {
  if (d.z != 0.0f) return Engine::Quaternion::LookRotation(d, {0, 0, -1});
  // Forward (dx, dy, 0), right (dy, -dx, 0), up (0, 0, -1): the look matrix's
  // trace is dy, and the quaternion it gives is unit length already.
  if (d.y > 0.0f) {
    // Straight up, d = (0, 1, 0), gives s = 2.828 and the quaternion (-0.707, 0, 0, 0.707).
    const float s = std::sqrt(d.y + 1.0f) * 2.0f;
    const float k = 1.0f / s;
    return {(-1.0f - d.y) * k, d.x * k, -d.x * k, 0.25f * s};
  }
  // Here d.y is zero or less, so s is at least 2 and the division is well conditioned; the check
  // below catches only NaN. For d = (1, 0, 0), s is 2 and the result is (0.5, -0.5, 0.5, -0.5).
  const float s = std::sqrt(1.0f - d.y) * 2.0f;
  if (!(s > 0.0f)) return Engine::Quaternion::LookRotation(d, {0, 0, -1});
  const float k = 1.0f / s;
  return {d.x * k, (d.y - 1.0f) * k, 0.25f * s, -d.x * k};
}

Engine::Vector3 TrailMove::MoveToPosition(Engine::Vector3 position, std::function<void()> onMoveEnd) {
  _onMoveEnd = std::move(onMoveEnd);
  _targetPosition = position;
  Engine::Transform* t = transform();
  _startPosition = t->position();
  _diff = position - _startPosition;
  _dist = _diff.magnitude();
  const Engine::Vector3 d = _dist > kNoDistance ? _diff / _dist : Engine::Vector3{};
  if (_dist > kNoDistance) t->SetRotation(FacingRotation(d));
  _started = true;
  // The sideways bulge always lies below the straight line (y <= 0).
  _right = {-d.y, d.x, 0};
  if (_startPosition.x < position.x) _right = {d.y, -d.x, 0};
  // A flight of no length arrives at its first update instead of dividing by zero.
  _speed = _dist > kNoDistance ? UnitsPerSecond / _dist : 0.0f;
  // Progress is speed times the time since this moment: a flight of 10 units has speed 2 and lands
  // after 0.5 seconds.
  _startTime = Engine::Time::time();
  return position;
}

Engine::Vector3 TrailMove::MoveToTarget(const TrailTarget& trailTarget, std::function<void()> onMoveEnd) {
  return MoveToPosition(trailTarget.transform()->position(), std::move(onMoveEnd));
}

Engine::Vector3 TrailMove::MoveToArea(const TrailTargetArea& trailTargetArea, std::function<void()> onMoveEnd) {
  return MoveToPosition(trailTargetArea.GetTargetPosition(), std::move(onMoveEnd));
}

void TrailMove::Update() {
  if (!_started) return;
  const float t = _dist > kNoDistance ? (Engine::Time::time() - _startTime) * _speed : 1.0f;
  // The position is set before MoveEnd, so the callback finds the trail at its final place.
  transform()->SetPosition(_startPosition + _diff * distCurve.Evaluate(t) + _right * heightCurve.Evaluate(t));
  if (t >= 1.0f) MoveEnd();
}

void TrailMove::MoveEnd() {
  _started = false;
  if (_onMoveEnd) {
    // Moved to a local and cleared before the call, so the member no longer holds the callback
    // while it runs.
    auto callback = std::move(_onMoveEnd);
    _onMoveEnd = nullptr;
    callback();
  }
  Despawn();
}

Engine::Vector3 TrailTargetArea::GetTargetPosition() const {
  auto& random = Battle::BattleRandom::Source();
  // Uniform over the disc: radius by the square root of a uniform draw.
  const float angle = random.Float(0.0f, 6.28318530718f);
  // With radius 2, a draw of 0.25 gives r = 1: a quarter of the draws fall in the inner quarter of
  // the area.
  const float r = radius * std::sqrt(random.Float(0.0f, 1.0f));
  const Engine::Vector3 p = transform()->position();
  return {p.x + r * std::cos(angle), p.y + r * std::sin(angle), p.z};
}

void TrailTarget::MoveTargetProjectedPosition() {
  // The render target's offset is optional, but without the followed transform or either camera
  // the object stays where it is.
  if (!target.IsAssigned() || !worldCamera.IsAssigned() || !boardCamera.IsAssigned()) return;
  Engine::Vector3 p = worldCamera->WorldToScreenPoint(target->position());
  if (worldRenderTarget.IsAssigned()) {
    p.x += worldRenderTarget->anchoredPosition().x;
    p.y += worldRenderTarget->anchoredPosition().y;
  }
  const Engine::Vector3 w = boardCamera->ScreenToWorldPoint({p.x, p.y, 0});
  Engine::Transform* parent = transform()->parent();
  // Only x and y come from the projection; depth is the parent's, or its own without a parent.
  transform()->SetPosition({w.x, w.y, parent ? parent->position().z : transform()->position().z});
}

}  // namespace VantrelPuzzle::InGameUI
