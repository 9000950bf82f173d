#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "sprite/SpriteAnimator.h"
#include "sprite/UpdateRegister.h"

namespace Quill::TwoD {

class Character;

// A projectile homing in on one character; it damages it on impact, or
// explodes harmlessly at the last aim point once the target has died.
class TargetSkill : public UpdateRegister {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, TargetSkill)
  ENGINE_COMPONENT(TargetSkill)

  enum class State { FLYING = 0, IMPACTED = 1 };

  Engine::Ref<Engine::GameObject> m_ExplosionTemplate;
  float m_Speed = 5.0f;
  int damage = 0;

  State state() const { return state_; }
  Character* target() const { return m_Target.Get(); }
  void SetTarget(Character* c);
  bool IsTargetLive() const;
  Engine::Vector3 targetPos() const { return m_TargetPos; }

  void OnEnable() override;
  void UpdateMe() override;
  virtual void Flying();
  virtual void Impacted();
  virtual Engine::GameObject* Explosion();

 private:
  State state_ = State::FLYING;
  Engine::Ref<Character> m_Target;
  Engine::Vector3 m_TargetPos;
};

// A zone that, after a delay, damages every character of the other teams
// within its radius on the ground plane, once.
class AreaSkill : public UpdateRegister {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, AreaSkill)
  ENGINE_COMPONENT(AreaSkill)

  enum class State { APPEAR = 0, DAMAGED = 1 };

  float m_DamageTime = 0.0f;
  float m_Radius = 1.0f;
  int teamIndex = 0;
  int damage = 0;

  static float Sqr(float x) { return x * x; }
  State state() const { return m_State; }

  void OnEnable() override;
  void FixedUpdateMe() override;
  // Strikes over a copy of each team: a victim that dies leaves its list at
  // once, and the next one must still be reached.
  void Damage();

 private:
  float m_Time = 0.0f;
  float m_SqrRadius = 0.0f;
  State m_State = State::APPEAR;
};

// A character's hit flash (and hit sound): the damage colour at once, a
// 0.1 s ramp to it, then 0.2 s back to normal.
class SpriteRendererEffect : public UpdateRegister {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, SpriteRendererEffect)
  ENGINE_COMPONENT(SpriteRendererEffect)

  enum class State { NORMAL = 0, NORMAL_TO_DAMAGE = 1, DAMAGE_TO_NORMAL = 2 };

  Engine::Ref<Engine::AudioSource> m_AttackSfx;

  State state() const { return m_State; }
  Engine::Color damageColor() const { return m_DamageColor; }
  // Tints the animator's body and colour overlay; never the shadow.
  void SetColor(Engine::Color c);

  void Awake() override;
  void OnEnable() override;
  void FixedUpdateMe() override;
  virtual void Normal();
  virtual void Damage();

 private:
  float m_Time = 0.0f;
  Engine::Ref<SpriteAnimator> m_Animator;
  State m_State = State::NORMAL;
  Engine::Color m_DamageColor{1.0f, 0.5f, 0.5f, 1.0f};
  Engine::Color m_NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// Returns a particle effect to the object cache once its particles have run out.
class ParticleAutoDestroy : public UpdateRegister {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, ParticleAutoDestroy)
  ENGINE_COMPONENT(ParticleAutoDestroy)

  float lifeTime() const { return m_LifeTime; }
  void Awake() override;
  void OnEnable() override;
  void UpdateMe() override;

 private:
  Engine::Ref<Engine::ParticleSystem> m_Ps;
  float m_LifeTime = 0.0f;
  float m_Time = 0.0f;
};

}  // namespace Quill::TwoD
