/*
 * Runs four skirmish effects on the callbacks of UpdateRegister: a homing shot, a delayed area
 * strike, a hit flash and a timed particle object. The shot and the strike end in
 * Character::OnDamaged, while the flash recolours renderers. Each resets its state or clock in
 * OnEnable, so an object switched on again starts afresh.
 */
#include "sprite/SkirmishEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "sprite/CacheManager.h"
#include "sprite/Character.h"

namespace Quill::TwoD {

void TargetSkill::SetTarget(Character* c) {
  m_Target = c;
  if (c) m_TargetPos = c->center()->position();
}

bool TargetSkill::IsTargetLive() const {
  Character* c = m_Target.Get();
  return c && c->state() != Character::State::Die;
}

void TargetSkill::OnEnable() {
  UpdateRegister::OnEnable();
  state_ = State::FLYING;
}

void TargetSkill::UpdateMe() {
  if (state_ == State::FLYING) Flying();
}

void TargetSkill::Flying() {
  if (IsTargetLive()) {
    m_TargetPos = m_Target->center()->position();
  } else {
    // Dropping the reference fixes the aim point: later updates keep flying to the last
    // m_TargetPos stored above.
    m_Target.Reset();
  }
  const Engine::Vector3 pos = transform()->position();
  const Engine::Vector3 delta = m_TargetPos - pos;
  const float d2 = delta.sqrMagnitude();
  // The limit is a squared distance: 0.0025 means within 0.05 units. Returning here also keeps a
  // zero length out of the division below.
  if (d2 <= 0.0025f) {
    Impacted();
    return;
  }
  const Engine::Vector3 step = delta * (1.0f / std::sqrt(d2)) * (Engine::Time::deltaTime() * m_Speed);
  // Lands exactly on the aim point when the step would overshoot. At speed 6 and a 1/64 s frame
  // the step is 0.094, so from 0.08 away the shot is put on the point and impacts on the next
  // update.
  transform()->SetPosition(d2 > step.sqrMagnitude() ? pos + step : m_TargetPos);
}

// The state changes first so that UpdateMe stops moving the shot, and the explosion is made before
// the object is destroyed because it copies this transform's position.
void TargetSkill::Impacted() {
  state_ = State::IMPACTED;
  if (IsTargetLive()) m_Target->OnDamaged(damage);
  Explosion();
  Cache::CacheManager::Destroy(gameObject());
}

Engine::GameObject* TargetSkill::Explosion() {
  Engine::GameObject* t = m_ExplosionTemplate.Get();
  if (!t) return nullptr;
  Engine::GameObject* go = Cache::CacheManager::Instantiate(t);
  if (!go) return nullptr;
  go->transform()->SetPositionAndRotation(transform()->position(), Engine::Quaternion::identity());
  go->SetActive(true);
  return go;
}

void AreaSkill::OnEnable() {
  UpdateRegister::OnEnable();
  m_Time = 0.0f;
  m_State = State::APPEAR;
  // Squared once here, so a change to m_Radius counts only from the next enable.
  m_SqrRadius = Sqr(m_Radius);
}

void AreaSkill::FixedUpdateMe() {
  if (m_State != State::APPEAR) return;
  // The clock is tested before it advances: with 0.25 s and 1/64 s steps, sixteen steps add time
  // and the seventeenth strikes.
  if (m_Time >= m_DamageTime) {
    m_State = State::DAMAGED;
    Damage();
  } else {
    m_Time += Engine::Time::fixedDeltaTime();
  }
}

void AreaSkill::Damage() {
  CharacterManager* m = CharacterManager::instance();
  if (!m) return;
  const Engine::Vector3 p = transform()->position();
  // Each team is walked on a copy: a victim made through the cache leaves its
  // list when it dies, and the one moving into its place must still be hit.
  std::vector<Engine::Ref<Character>> victims;
  for (size_t team = 0; team < m->list.size(); ++team) {
    if (static_cast<int>(team) == teamIndex) continue;
    victims.assign(m->list[team].begin(), m->list[team].end());
    for (const auto& ref : victims) {
      Character* c = ref.Get();
      if (!c) continue;
      const Engine::Vector3 q = c->transform()->position();
      // Height is ignored, and a character exactly on the rim is hit.
      if (Sqr(q.x - p.x) + Sqr(q.z - p.z) <= m_SqrRadius) c->OnDamaged(damage);
    }
  }
}

void SpriteRendererEffect::SetColor(Engine::Color c) {
  SpriteAnimator* a = m_Animator.Get();
  if (!a) return;
  if (auto* r = a->bodyRenderer()) r->color = c;
  if (auto* r = a->colorRenderer()) r->color = c;
}

void SpriteRendererEffect::Awake() {
  m_Animator = gameObject()->GetComponent<SpriteAnimator>();
  m_DamageColor = {1.0f, 0.5f, 0.5f, 1.0f};
  m_NormalColor = {1.0f, 1.0f, 1.0f, 1.0f};
}

void SpriteRendererEffect::OnEnable() {
  UpdateRegister::OnEnable();
  Normal();
}

void SpriteRendererEffect::Normal() {
  m_State = State::NORMAL;
  SetColor(m_NormalColor);
  m_Time = 0.0f;
}

void SpriteRendererEffect::Damage() {
  m_State = State::NORMAL_TO_DAMAGE;
  m_Time = 0.0f;
  SetColor(m_DamageColor);
  if (Engine::AudioSource* s = m_AttackSfx.Get()) s->Play();
}

void SpriteRendererEffect::FixedUpdateMe() {
  const float dt = Engine::Time::fixedDeltaTime();
  switch (m_State) {
    case State::NORMAL_TO_DAMAGE:
      if (m_Time >= 0.1f) {
        m_State = State::DAMAGE_TO_NORMAL;
        m_Time = 0.0f;
      } else {
        // Blends from the normal colour: at 0.05 s the factor is 0.5 and green is 0.75.
        SetColor(m_NormalColor + (m_DamageColor - m_NormalColor) * std::clamp(m_Time / 0.1f, 0.0f, 1.0f));
        m_Time += dt;
      }
      break;
    case State::DAMAGE_TO_NORMAL:
      if (m_Time >= 0.2f) {
        Normal();
      } else {
        SetColor(m_DamageColor + (m_NormalColor - m_DamageColor) * std::clamp(m_Time / 0.2f, 0.0f, 1.0f));
        m_Time += dt;
      }
      break;
    case State::NORMAL:
      break;
  }
}

// Copies the lifetime once; without a particle system it stays 0 and the first UpdateMe destroys
// the object.
void ParticleAutoDestroy::Awake() {
  m_Ps = gameObject()->GetComponent<Engine::ParticleSystem>();
  if (Engine::ParticleSystem* ps = m_Ps.Get()) m_LifeTime = ps->main.startLifetime;
}

void ParticleAutoDestroy::OnEnable() {
  UpdateRegister::OnEnable();
  m_Time = 0.0f;
}

void ParticleAutoDestroy::UpdateMe() {
  if (m_LifeTime <= m_Time) {
    Cache::CacheManager::Destroy(gameObject());
  } else {
    m_Time += Engine::Time::deltaTime();
  }
}

}  // namespace Quill::TwoD
