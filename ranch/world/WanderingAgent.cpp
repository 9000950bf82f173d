/*
 * Runs a sprite walker as a chain of coroutines. The first enable with a ground starts an idle,
 * and each step ends in _Next, which draws a random number and starts another idle, a social pose
 * or a walk. _spriteDirection and _forwardAngle carry the facing from one step to the next, and
 * PlayAnimation turns that facing into a drawn direction and a mirror state. The chain stops when
 * the draw picks nothing or the object is inactive.
 */
#include "ranch/world/WanderingAgent.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/core/Random.h"
#include "ranch/world/AgentGroundBase.h"
#include "sprite/SpriteAnimator.h"

namespace VantrelPuzzle::Ranch {

using Engine::Vector3;

// Animators are keyed by name, so of two with the same name the later one in the component list
// wins.
void WanderingAgent::Awake() {
  spriteAnimators.clear();
  for (Quill::TwoD::SpriteAnimator* animator : GetComponents<Quill::TwoD::SpriteAnimator>())
    spriteAnimators[animator->m_AnimationName] = animator;
}

void WanderingAgent::_InitGround(AgentGroundBase* given) {
  Engine::Transform* parent = transform()->parent();
  Engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  // The ground search starts two levels up, so an agent nested less deeply gets no ground and does
  // not start.
  if (!grandparent) return;
  ground = given ? given : grandparent->gameObject()->GetComponentInChildren<AgentGroundBase>(true);
  // This return comes before playStart is cleared, so an agent that found no ground tries again on
  // its next enable.
  if (!ground.IsAssigned() || !playStart) return;
  StopCoroutine(_nextAction);
  _nextAction = StartCoroutine(InitIdle());
  // An agent starts once in its life.
  playStart = false;
}

float WanderingAgent::PlayAnimation(const std::string& animationName, bool randomPosition) {
  int d = _spriteDirection;
  // The running animation stops before the lookup, so an unknown name still halts it and leaves
  // nowSpriteAnimator on the old one.
  if (Quill::TwoD::SpriteAnimator* last = nowSpriteAnimator.Get()) last->Stop();
  auto it = spriteAnimators.find(animationName);
  Quill::TwoD::SpriteAnimator* animator = it == spriteAnimators.end() ? nullptr : it->second.Get();
  if (!animator) return 0.0f;
  nowSpriteAnimator = animator;
  // The flip depends on the current sign of x, so repeated calls with the same argument change
  // nothing more.
  auto mirror = [this](bool on) {
    for (int i = 0; i < transform()->childCount(); ++i) {
      Engine::Transform* child = transform()->GetChild(i);
      Vector3 s = child->localScale();
      if ((on && s.x > 0.0f) || (!on && s.x < 0.0f)) child->SetLocalScale({-s.x, s.y, s.z});
    }
  };
  // Mirroring is undone first because the scale persists on the children, and a turn after a
  // mirrored pose would otherwise play flipped.
  mirror(false);
  const bool drawnByHalf = animationName.find("Idle") != std::string::npos ||
                           animationName.find("Social") != std::string::npos ||
                           animationName.find("Move") != std::string::npos;
  // Turns are never mirrored.
  if (drawnByHalf && d >= _maxDir / 2) {
    mirror(true);
    // With 4 directions, 2 is drawn as 1 and 3 as 0, both flipped. Only the local d changes, so
    // _spriteDirection keeps the true facing for the next turn.
    d = _maxDir - 1 - d;
  }
  animator->SetDirection(d);
  animator->Play();
  if (randomPosition) animator->SetRandomAnimationPosition();
  return animator->m_AnimationDuration;
}

// Angles run from +z towards +x and are cut down to a sector. Heading (1, 0, -1) gives 135
// degrees, and 135 / 90 truncates to 1. Heading (-1, 0, 0) gives -90, then 270, and so 3. A
// heading near zero counts as direction 0.
int WanderingAgent::DirectionOf(Vector3 heading) const {
  heading.y = 0.0f;
  const Vector3 unit = heading.magnitude() < 0.00001f ? Vector3::zero() : heading.normalized();
  float a = std::atan2(unit.x, unit.z) * 180.0f / 3.14159265358979f;
  if (a < 0.0f) a += 360.0f;
  const float s = 360.0f / static_cast<float>(_maxDir);
  // An angle that rounds up to 360 is direction 0 again.
  return static_cast<int>(a / s) % _maxDir;
}

// The values of 3 handle the wrap: 3 to 0 is a right turn and 0 to 3 a left one. No change or a
// half turn gives null, and the walker then faces the new way at once. The arithmetic assumes four
// directions.
const char* WanderingAgent::TurnBetween(int from, int to) {
  const int change = to - from;
  if (change == 1 || change == -3) return "Turn_Right";
  if (change == 3 || change == -1) return "Turn_Left";
  return nullptr;
}

Vector3 WanderingAgent::_GroundPoint() {
  AgentGroundBase* g = ground.Get();
  // Without a ground the target is the agent's own position, which makes _Walk end at its
  // zero-length check.
  return g ? g->GetRandomPosition(transform(), _forwardAngle) : transform()->position();
}

Engine::Routine WanderingAgent::InitIdle() {
  const int d = Engine::Random::Range(0, _maxDir - 1);
  _spriteDirection = d;
  // The factor 90 agrees with the 360 / _maxDir used in _Walk as long as _maxDir is 4.
  _forwardAngle = static_cast<float>(d) * 90.0f;
  targetPosition = _GroundPoint();
  PlayAnimation("Idle1", true);
  co_await Engine::WaitForSeconds(ani_idle1.aniTime);
  _Next();
}

Engine::Routine WanderingAgent::IdleNext() { return _Stand("Idle1", ani_idle1.aniTime); }
Engine::Routine WanderingAgent::Idle2Next() { return _Stand("Idle2", ani_idle2.aniTime); }
Engine::Routine WanderingAgent::SocialNext() { return _Stand("Social", ani_social.aniTime); }

// The name is taken by value so that the coroutine owns its copy. A reference would point at the
// caller's temporary string, which may be gone when the routine runs.
Engine::Routine WanderingAgent::_Stand(std::string animation, float seconds) {
  PlayAnimation(animation, false);
  co_await Engine::WaitForSeconds(seconds);
  _Next();
}

WanderingAgent::Step WanderingAgent::ChooseStep(float r) const {
  const float p1 = ani_idle1.appearanceProbability, p2 = ani_idle2.appearanceProbability;
  const float p3 = ani_social.appearanceProbability, p4 = ani_move.appearanceProbability;
  if (r <= p1) return Step::Idle1;
  if (p2 >= r - p1) return Step::Idle2;
  if (p3 >= r - p1 - p2) return Step::Social;
  if (p4 >= r - p1 - p2 - p3) return Step::Move;
  return Step::None;
}

void WanderingAgent::_Next() {
  if (!gameObject()->activeInHierarchy()) return;
  switch (ChooseStep(Engine::Random::value())) {
    case Step::Idle1:
      StartCoroutine(IdleNext());
      break;
    case Step::Idle2:
      StartCoroutine(Idle2Next());
      break;
    case Step::Social:
      StartCoroutine(SocialNext());
      break;
    case Step::Move:
      StartCoroutine(_Walk());
      break;
    // The chances sum to less than one: the chain ends for good.
    case Step::None:
      break;
  }
}

Engine::Routine WanderingAgent::_Walk() {
  isMove = true;
  targetPosition = _GroundPoint();
  const float len = Vector3::Distance(transform()->position(), targetPosition);
  // Length and direction are taken before the turn, while the agent still stands at its starting
  // point.
  const int n = DirectionOf(targetPosition - transform()->position());
  if (const char* turn = TurnBetween(_spriteDirection, n)) {
    // The turn plays with the old direction.
    const float turnSeconds = PlayAnimation(turn, false);
    co_await Engine::WaitForSeconds(turnSeconds);
  }
  _spriteDirection = n;
  _forwardAngle = 360.0f / static_cast<float>(_maxDir) * static_cast<float>(n);
  PlayAnimation("Move", false);
  // The loop divides by len, so a walk without distance has to leave here.
  if (len <= 0.0f) {
    isMove = false;
    _Next();
    co_return;
  }
  float elapsed = 0.0f;
  for (;;) {
    const float dt = Engine::Time::deltaTime();
    elapsed += dt;
    const Vector3 at = transform()->position();
    const Vector3 to = targetPosition - at;
    const float dist = to.magnitude();
    const Vector3 unit = dist <= 0.00001f ? Vector3::zero() : to / dist;
    // The curve is read by the share of the way covered: with len 4 and 3 still to go, the input
    // is 0.25.
    const float k = speedCurve.Evaluate(1.0f - dist / len);
    const float stepX = unit.x * k * speed * dt, stepZ = unit.z * k * speed * dt;
    bool last = false;
    Vector3 next = at;
    // A step longer than the rest of the way lands exactly on the target, so the agent cannot
    // overshoot and swing back.
    if (std::sqrt(stepX * stepX + stepZ * stepZ) > dist) {
      next = targetPosition;
      last = true;
    } else if (elapsed > kWalkLimitSeconds) {
      last = true;
    } else {
      next.x += stepX;
      next.z += stepZ;
    }
    next.y = targetPosition.y;
    transform()->SetPosition(next);
    if (last) break;
    co_await Engine::NextFrame{};
  }
  isMove = false;
  _Next();
}

}  // namespace VantrelPuzzle::Ranch
