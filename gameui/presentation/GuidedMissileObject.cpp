/*
 * Flies a pooled missile along a smooth arch. DoMoveMissile builds five control points, samples
 * the curve between them and records the running length at each sample; PathPoint then turns a
 * fraction of that length into a position. One tween moves the missile and a second, with the same
 * duration and easing, turns its nose, while others grow the body and trail. On arrival the
 * callback runs and the missile despawns.
 */
#include "gameui/presentation/GuidedMissileObject.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "framework/core/Waypoints.h"

namespace VantrelPuzzle {

using Engine::Vector3;

void GuidedMissileObject::RemapReferences(const Engine::CloneMap& map) {
  Drovane::MonoBehaviourPoolObject::RemapReferences(map);
  map.Remap(aniTr);
  map.Remap(trailTr);
}

void GuidedMissileObject::RegisterTemplateKind() {
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec& spec) {
    Engine::DeferAwake defer;
    const std::string name = spec.params.is_object() ? spec.params.value("name", spec.address) : spec.address;
    Engine::GameObject* root = Engine::GameObject::Create(name);
    auto* missile = root->AddComponent<GuidedMissileObject>();
    Engine::GameObject* body = Engine::GameObject::Create("Body");
    Engine::GameObject* trail = Engine::GameObject::Create("Trail");
    body->transform()->SetParent(root->transform(), false);
    trail->transform()->SetParent(root->transform(), false);
    missile->aniTr = body->transform();
    missile->trailTr = trail->transform();
    return root;
  });
}

void GuidedMissileObject::OnSpawn(Drovane::BasePool* pool) {
  Drovane::MonoBehaviourPoolObject::OnSpawn(pool);
  _isMoveOn = false;
}

void GuidedMissileObject::_Kill() {
  for (Engine::Tween& t : _tweens) t.Kill();
  _tweens.clear();
}

// Measures by length rather than by sample index, so uneven sample spacing does not change the
// speed. With lengths 0, 3, 5 and fraction 0.8, the distance is 4, which falls between the last
// two samples at u = (4 - 3) / 2 = 0.5. Without samples it gives zero.
Vector3 GuidedMissileObject::PathPoint(float fraction) const {
  if (_samples.empty()) return Vector3::zero();
  const float total = _lengths.back();
  if (total <= 0.0f) return _samples.front();
  const float at = std::clamp(fraction, 0.0f, 1.0f) * total;
  const auto it = std::lower_bound(_lengths.begin(), _lengths.end(), at);
  if (it == _lengths.begin()) return _samples.front();
  if (it == _lengths.end()) return _samples.back();
  const size_t i = static_cast<size_t>(it - _lengths.begin());
  const float span = _lengths[i] - _lengths[i - 1];
  const float u = span > 0.0f ? (at - _lengths[i - 1]) / span : 0.0f;
  return Vector3::LerpUnclamped(_samples[i - 1], _samples[i], u);
}

void GuidedMissileObject::LookAtDirection(float rotationSpeed, Vector3 direction) {
  const float angle = std::atan2(direction.y, direction.x) * Engine::Mathf::Rad2Deg;
  const Engine::Quaternion target = Engine::Quaternion::Euler(0.0f, 0.0f, angle);
  // The turn covers a share of the remaining angle each frame: at speed 10 and 1/60 s, about one
  // sixth.
  transform()->SetRotation(
      Engine::Quaternion::Slerp(transform()->rotation(), target, Engine::Time::deltaTime() * rotationSpeed));
}

void GuidedMissileObject::DoMoveMissile(std::function<void()> endCallAction, Vector3 startPos, Vector3 endPos,
                                        float flyTime, float adj) {
  // Must come before the path is rebuilt: tweens of an earlier flight read the same sample vectors
  // and would keep moving this transform.
  _Kill();
  _isMoveOn = true;
  const Vector3 start{startPos.x, startPos.y, 0.0f};
  const Vector3 end{endPos.x, endPos.y, 0.0f};
  // The arch is built from the higher end point. For start (0, 0), end (10, 4) and adj 2, top is
  // 4, y1 is 3, y3 is 5 and x1 is -1, giving the points (0, 0), (-1, 3), (5, 7), (10, 5), (10, 4).
  const float top = std::max(start.y, end.y);
  const float y1 = start.y + (top + adj - start.y) * 0.5f;
  const float y3 = end.y + (top + adj - end.y) * 0.5f;
  // The first control point is pulled back, away from the target.
  const float x1 = start.x < end.x ? start.x - adj * 0.5f : start.x + adj * 0.5f;
  const float xm = (start.x + end.x) / 2.0f;

  Engine::Transform* tr = transform();
  tr->SetPosition(start);
  _prevPos = start;
  // Positive when the target lies to the left. The nose then turns by more than a quarter circle,
  // and mirroring y keeps the picture from appearing upside down. With equal x the earlier scale
  // stays.
  const float side = (start - end).normalized().x;
  if (side > 0.0f)
    tr->SetLocalScale({1.0f, -1.0f, 1.0f});
  else if (side < 0.0f)
    tr->SetLocalScale({1.0f, 1.0f, 1.0f});
  const Vector3 first{x1, y1, 0.0f};
  const Vector3 toFirst = (first - start).magnitude() < 0.00001f ? Vector3::zero() : (first - start).normalized();
  tr->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(toFirst.y, toFirst.x) * Engine::Mathf::Rad2Deg));

  _controlPoints = {start, first, {xm, top + 1.5f * adj, 0.0f}, {end.x, y3, 0.0f}, end};
  _samples.clear();
  _lengths.clear();
  const size_t n = _controlPoints.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    // The first and last segments have no outer neighbour, so their own end point is used twice.
    const Vector3 prev = _controlPoints[i == 0 ? 0 : i - 1];
    const Vector3 next = _controlPoints[std::min(i + 2, n - 1)];
    // Later segments skip s = 0, because that point is the previous segment's last one. Four
    // segments of 10 steps give 41 samples.
    for (int s = i == 0 ? 0 : 1; s <= Subdivisions; ++s)
      _samples.push_back(Drovane::Waypoints::CatmullRom(prev, _controlPoints[i], _controlPoints[i + 1], next,
                                                        static_cast<float>(s) / Subdivisions));
  }
  float length = 0.0f;
  for (size_t i = 0; i < _samples.size(); ++i) {
    if (i > 0) length += Vector3::Distance(_samples[i - 1], _samples[i]);
    _lengths.push_back(length);
  }

  Engine::Tween path =
      Engine::Tweens::FromTo([this](float f) { transform()->SetPosition(PathPoint(f)); }, 0.0f, 1.0f, flyTime);
  // The callback runs while IsMoveOn is still true and before the missile goes back to its pool.
  path.SetEase(Engine::Ease::InCubic).SetTarget(this).OnComplete([this, endCallAction = std::move(endCallAction)] {
    if (endCallAction) endCallAction();
    _isMoveOn = false;
    Despawn();
  });
  Engine::Tween nose = Engine::Tweens::FromTo(
      [this](float v) {
        // The value is already eased, so 0.1 of the path is reached after about 46% of the time
        // (0.46 cubed is about 0.1). Until then the nose keeps its starting direction.
        if (v < 0.1f) return;
        const Vector3 ahead = PathPoint(std::min(v + 0.5f, 1.0f));
        // Aims from the position stored at the previous turn to a point half the path ahead, or to
        // the end once v passes 0.5.
        const Vector3 direction = ahead - _prevPos;
        _prevPos = transform()->position();
        // Around the middle of the path the nose turns ten times as fast.
        LookAtDirection(v > 0.45f && v < 0.55f ? 100.0f : 10.0f,
                        direction.magnitude() < 0.00001f ? Vector3::zero() : direction.normalized());
      },
      0.0f, 1.0f, flyTime);
  nose.SetEase(Engine::Ease::InCubic).SetTarget(this);
  _tweens = {path, nose};
  if (Engine::Transform* body = aniTr.Get()) {
    body->SetLocalScale(Vector3::zero());
    Engine::Tween grow = Engine::Tweens::Scale(body, Vector3::one(), 0.4f * flyTime);
    grow.SetEase(Engine::Ease::OutBack);
    _tweens.push_back(grow);
  }
  if (Engine::Transform* trail = trailTr.Get()) {
    trail->SetLocalScale(Vector3::zero());
    // Kept inactive until its delay ends. With flyTime 2 the trail appears at 0.3 s and reaches
    // full size at 0.6 s.
    trail->gameObject()->SetActive(false);
    Engine::Tween grow = Engine::Tweens::Scale(trail, Vector3::one(), 0.15f * flyTime);
    grow.SetDelay(0.15f * flyTime).SetEase(Engine::Ease::OutBack).OnStart([trail] {
      trail->gameObject()->SetActive(true);
    });
    _tweens.push_back(grow);
  }
}

}  // namespace VantrelPuzzle
