/*
 * Moves characters to their targets and untangles crowds. Each fixed step attacks within range,
 * walks outside it and idles without a live target. A walker that is slow for too long marks
 * itself TRAFFIC_JAM; the resolver ranks the marked walkers of a team, gives each a priority
 * offset and marks them TRAFFIC_JAM_RESOLVED. After enough time at normal speed the walker returns
 * itself to GOOD.
 */
#include "sprite/MovingCharacter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Quill::TwoD {

Engine::Ref<TrafficJamResolver> TrafficJamResolver::instance_;

TrafficJamResolver* TrafficJamResolver::GetOrCreate() {
  if (TrafficJamResolver* r = instance()) return r;
  auto* go = Engine::GameObject::Create("TrafficJam Resolver");
  return go->AddComponent<TrafficJamResolver>();
}

void TrafficJamResolver::Awake() {
  BaseManager::Awake();
  trafficJamList.reserve(MAX_TRAFFIC_JAM);
  instance_ = this;
}

void TrafficJamResolver::OnDestroy() {
  BaseManager::OnDestroy();
  if (instance_.RawPointer() == this) instance_.Reset();
}

void TrafficJamResolver::DetectTrafficJam() {
  for (auto& team : list) {
    trafficJamList.clear();
    for (MovingCharacter* c : team) {
      if (c->trafficJamState() == MovingCharacter::TrafficJamState::TRAFFIC_JAM) trafficJamList.push_back(c);
    }
    // A single jammed walker has nobody to be ranked against and stays marked until a second one
    // joins it.
    if (trafficJamList.size() < 2) continue;
    std::stable_sort(
        trafficJamList.begin(), trafficJamList.end(),
        [](const MovingCharacter* a, const MovingCharacter* b) { return SortByDistanceToTarget(a, b) < 0; });
    // Squared distances 4, 1 and 9 receive the offsets 2, 1 and 3.
    for (size_t k = 0; k < trafficJamList.size(); ++k) {
      trafficJamList[k]->SetOffsetPriority(static_cast<int>(k) + 1);
      trafficJamList[k]->SetTrafficJamState(MovingCharacter::TrafficJamState::TRAFFIC_JAM_RESOLVED);
    }
  }
}

float MovingCharacter::GetRadius() const {
  Engine::NavMeshAgent* a = m_NavAgent.Get();
  return a ? a->radius : 0.0f;
}

void MovingCharacter::StopNavAgent(bool isStopped) {
  if (Engine::NavMeshAgent* a = m_NavAgent.Get()) a->isStopped = isStopped;
}

void MovingCharacter::LookByVelocity() {
  if (Engine::NavMeshAgent* a = m_NavAgent.Get()) SetDirection(GetDirectionByXZ(a->velocity().x, a->velocity().z));
}

void MovingCharacter::Awake() {
  Character::Awake();
  m_NavAgent = gameObject()->GetComponent<Engine::NavMeshAgent>();
}

void MovingCharacter::OnEnable() {
  Character::OnEnable();
  // The base call resets only the target transform, so the character from the previous use is
  // cleared here.
  m_TargetCharacter.Reset();
  m_TrafficJamTime = 0.0f;
  trafficJamState_ = TrafficJamState::GOOD;
  offsetPriority_ = 0;
  TrafficJamResolver::GetOrCreate()->Add(this);
}

void MovingCharacter::OnDisable() {
  Character::OnDisable();
  // The agent stays off until UpdateTargetInfo enables it for a new target.
  if (Engine::NavMeshAgent* a = m_NavAgent.Get()) a->SetEnabled(false);
  if (TrafficJamResolver* r = TrafficJamResolver::instance()) r->Remove(this);
}

void MovingCharacter::UpdateTargetInfo() {
  Character::UpdateTargetInfo();
  Engine::Transform* t = target();
  Engine::NavMeshAgent* a = m_NavAgent.Get();
  if (!t || !a) return;
  Character* c = targetCharacter();
  // The same sum as the attack range before squaring, so the agent stops about where attacking
  // begins.
  a->stoppingDistance = GetRadius() + (c ? c->GetRadius() : 0.0f) + m_AttackRange;
  a->SetEnabled(true);
  a->SetDestination(t->position());
}

void MovingCharacter::FixedUpdateMe() {
  // Refreshes the squared distance that the range check below relies on.
  Character::FixedUpdateMe();
  if (TargetLive()) {
    if (m_SqrDistanceToTarget <= m_SqrRealAttackRange) {
      FixedUpdateAttack();
    } else {
      FixedUpdateMove();
    }
  } else {
    FixedUpdateIdle();
  }
}

void MovingCharacter::FixedUpdateIdle() {
  Character::FixedUpdateIdle();
  const std::string* current = currentAnimation();
  if (current && *current == m_IdleAnimation) {
    Engine::NavMeshAgent* a = m_NavAgent.Get();
    if (a && a->enabled()) a->isStopped = true;
    m_TrafficJamTime = 0.0f;
  }
}

void MovingCharacter::FixedUpdateAttack() {
  Character::FixedUpdateAttack();
  m_TrafficJamTime = 0.0f;
  // With weight 5 an attacker gets 55, while a walker without an offset gets 5.
  if (Engine::NavMeshAgent* a = m_NavAgent.Get()) a->avoidancePriority = 60 - m_Weight;
  StopNavAgent(true);
}

void MovingCharacter::FixedUpdateMove() {
  Play(m_MoveAnimation, {m_AttackAnimation});
  const std::string* current = currentAnimation();
  // While an attack animation is still playing out, the agent gets no orders to move.
  if (!current || *current != m_MoveAnimation) return;
  Engine::NavMeshAgent* a = m_NavAgent.Get();
  if (!a) return;
  SetState(State::Moving);
  a->isStopped = false;
  // With weight 5, offsets 0 and 3 give priorities 5 and 8.
  a->avoidancePriority = offsetPriority_ - m_Weight + 10;
  if (Engine::Transform* t = target()) a->SetDestination(t->position());
  const float v = a->velocity().magnitude();
  const float threshold = a->speed / 5.0f;
  const float dt = Engine::Time::fixedDeltaTime();
  // Below a fifth of the agent's top speed counts as stuck: under 0.7 for a speed of 3.5.
  if (v < threshold) {
    if (trafficJamState_ == TrafficJamState::GOOD) {
      // Slow steps add up to half a second, and a faster step in between does not reset the sum.
      // At 0.02 s per step that is about 25 slow steps.
      m_TrafficJamTime += dt;
      if (m_TrafficJamTime >= 0.5f) {
        trafficJamState_ = TrafficJamState::TRAFFIC_JAM;
        m_TrafficJamTime = 0.0f;
      }
    }
  } else if (trafficJamState_ == TrafficJamState::TRAFFIC_JAM_RESOLVED) {
    // Only steps at or above the threshold count here, so the offset is kept until the walker has
    // really moved for a second.
    m_TrafficJamTime += dt;
    if (m_TrafficJamTime >= 1.0f) {
      m_TrafficJamTime = 0.0f;
      trafficJamState_ = TrafficJamState::GOOD;
      offsetPriority_ = 0;
    }
  }
  // Near standstill the velocity gives no steady direction, so the facing is left as it is.
  if (a->hasPath() && v > threshold) LookByVelocity();
}

}  // namespace Quill::TwoD
