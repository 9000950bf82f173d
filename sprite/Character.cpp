/*
 * Runs the fight between teams. CharacterManager gives each character that is not attacking its
 * nearest enemy, and SetTarget derives the attack range from that enemy. The fixed step then
 * measures the distance and picks attack or idle; the attack animation's event, not the state
 * change, deals the damage or spawns a skill object from the cache. A character at 0 hp goes back
 * through CacheManager::Destroy, and OnDisable takes it off its team's list.
 */
#include "sprite/Character.h"

#include <cfloat>
#include <cmath>

#include "sprite/CacheManager.h"
#include "sprite/SkirmishEffects.h"

namespace Quill::TwoD {

namespace {
float SqrDistance(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).sqrMagnitude(); }
}  // namespace

Engine::Ref<CharacterManager> CharacterManager::instance_;

CharacterManager* CharacterManager::GetOrCreate() {
  if (CharacterManager* m = instance()) return m;
  auto* go = Engine::GameObject::Create("Character Manager");
  return go->AddComponent<CharacterManager>();
}

void CharacterManager::Awake() {
  BaseManager::Awake();
  instance_ = this;
}

void CharacterManager::OnDestroy() {
  BaseManager::OnDestroy();
  // Compares the raw pointer, so that a manager which has since taken over the instance is left in
  // place.
  if (instance_.RawPointer() == this) instance_.Reset();
}

void CharacterManager::FindTarget() {
  for (size_t i = 0; i < list.size(); ++i) {
    for (size_t k = 0; k < list[i].size(); ++k) {
      Character* c = list[i][k];
      // An attacker keeps its target until the idle animation is running again, even if another
      // enemy comes nearer.
      if (c->state() == Character::State::Attacking) continue;
      Character* best = nullptr;
      float bestDistance = FLT_MAX;
      const Engine::Vector3 p = c->transform()->position();
      for (size_t j = 0; j < list.size(); ++j) {
        if (j == i) continue;
        for (Character* e : list[j]) {
          const float d = SqrDistance(p, e->transform()->position());
          // The strict comparison keeps the first of equally near enemies: the lower team number,
          // then the earlier list entry.
          if (d < bestDistance) {
            bestDistance = d;
            best = e;
          }
        }
      }
      if (best && best->state() != Character::State::Die) c->SetTarget(best->transform());
    }
  }
}

Engine::Transform* Character::center() const {
  Engine::Transform* t = m_Center.Get();
  return t ? t : transform();
}

// A missing manager is made, as enabling makes one: the move would fail without
// it. A character that is not enabled joins its team's list only when it is
// enabled: listed here too, it would be listed twice, and once more after its
// disable took one entry away.
void Character::SetTeamIndex(int team) {
  CharacterManager* m = CharacterManager::GetOrCreate();
  const bool enrolled = isActiveAndEnabled();
  // The old list must be left before the index changes, since Add reads the new team from the
  // character.
  if (enrolled) m->RemoveFromTeam(this, m_TeamIndex);
  m_TeamIndex = team;
  renderColor(team != 0);
  if (enrolled) m->Add(this);
}

void Character::SetTarget(Engine::Transform* t) {
  if (!t) {
    m_Target.Reset();
    return;
  }
  // Setting the same target again each step costs nothing; the range is worked out only on a
  // change.
  if (m_Target.Get() == t) return;
  m_Target = t;
  UpdateTargetInfo();
}

// Clearing the target leaves m_TargetCharacter set, so both references are checked. A target
// without a Character component never counts as live.
bool Character::TargetLive() const {
  Character* c = m_TargetCharacter.Get();
  return m_Target.Get() && c && c->state() != State::Die;
}

void Character::LookAtTarget() {
  if (Engine::Transform* t = m_Target.Get()) {
    SetDirection(m_DirectionTools.GetDirection(transform()->position(), t->position()));
  }
}

// Finds where a ray from the pivot, at the angle of the facing direction, meets the arm's ellipse
// in the xz plane. Direction 0 is 90 degrees (+z) and each step lowers the angle by 30, so 3 is +x
// and 6 wraps from -90 to 270 (-z). With half axes 1 and 0.71, direction 1 gives 60 degrees,
// tangent 1.732, and an offset of about x 0.38, z 0.66.
Engine::Vector3 Character::GetHandPositionFromDirection(Engine::Vector3 pivot) const {
  const float M = m_EllipseHalfMajorAxis;
  const float m = m_EllipseHalfMinorAxis;
  float a = 90.0f - 30.0f * static_cast<float>(direction());
  if (a < 0.0f) a += 360.0f;
  // The tangent has no finite value at 270 and 90 degrees, so both are answered directly.
  if (a == 270.0f) return {pivot.x, pivot.y, pivot.z - m};
  if (a == 90.0f) return {pivot.x, pivot.y, pivot.z + m};
  const float t = std::tan(a / 57.29578f);
  // The tangent repeats every 180 degrees; the two signs restore the quadrant it loses.
  const float sx = (a >= 91.0f && a <= 269.0f) ? -1.0f : 1.0f;
  const float sz = (a >= 1.0f && a <= 179.0f) ? 1.0f : -1.0f;
  const float x = pivot.x + sx * M * m / std::sqrt(m * m + M * M * t * t);
  const float z = t == 0.0f ? pivot.z : pivot.z + sz * M * m / std::sqrt(M * M + m * m / (t * t));
  return {x, pivot.y, z};
}

void Character::Awake() {
  SpriteAnimatorController::Awake();
  m_SpriteEffect = gameObject()->GetComponent<SpriteRendererEffect>();
  m_DirectionTools = DirectionTools(maxDirection());
  // The axes are taken once, so a later change of m_ArmLength does not move the hand.
  m_EllipseHalfMajorAxis = m_ArmLength;
  m_EllipseHalfMinorAxis = m_ArmLength * ELLIPSE_RATIO;
  renderColor(m_TeamIndex != 0);
}

// Runs again when a cached copy is reactivated, so the target, hp and state of its previous life
// must be reset here.
void Character::OnEnable() {
  UpdateRegister::OnEnable();
  m_Target.Reset();
  m_SqrRealAttackRange = 0.0f;
  hp_ = m_MaxHp;
  state_ = State::Idle;
  CharacterManager::GetOrCreate()->Add(this);
}

void Character::OnDisable() {
  UpdateRegister::OnDisable();
  // Uses instance() rather than GetOrCreate(), so that disabling never creates a manager.
  if (CharacterManager* m = CharacterManager::instance()) m->Remove(this);
}

void Character::UpdateTargetInfo() {
  Engine::Transform* t = m_Target.Get();
  if (!t) return;
  Character* c = t->gameObject()->GetComponent<Character>();
  m_TargetCharacter = c;
  // Radii of 0.2 and 0.3 with a range of 0.15 give 0.65, stored squared as 0.4225 to compare with
  // squared distances.
  const float r = GetRadius() + (c ? c->GetRadius() : 0.0f) + m_AttackRange;
  m_SqrRealAttackRange = r * r;
}

void Character::FixedUpdateMe() {
  if (TargetLive()) m_SqrDistanceToTarget = SqrDistance(transform()->position(), m_Target->position());
}

void Character::FixedUpdateIdle() {
  Play(m_IdleAnimation, {m_AttackAnimation});
  const std::string* current = currentAnimation();
  // Play may leave the attack animation running, so the state changes only once idle is the
  // current animation.
  if (current && *current == m_IdleAnimation) {
    state_ = State::Idle;
    // With the target forgotten, even the same enemy counts as new next time and its range is
    // worked out afresh.
    SetTarget(nullptr);
  }
}

void Character::FixedUpdateAttack() {
  state_ = State::Attacking;
  LookAtTarget();
  Play(m_AttackAnimation, {});
}

void Character::OnAnimationEvent(const std::string& animationName, int) {
  // If the target is lost before the event arrives, the swing hits nothing.
  if (animationName == m_AttackAnimation && m_Target.Get()) OnAttack();
}

void Character::OnAttack() {
  switch (m_RangeType) {
    case RangeType::Melee:
      if (Character* c = m_TargetCharacter.Get()) c->OnDamaged(m_Damage);
      break;
    case RangeType::RangeTarget:
      InstantiateSkillTarget();
      break;
    case RangeType::Area:
      InstantiateSkillArea();
      break;
  }
}

void Character::OnDamaged(int dmg) {
  if (state_ == State::Die) return;
  if (SpriteRendererEffect* e = m_SpriteEffect.Get()) e->Damage();
  hp_ -= dmg;
  // With 3 hp, a hit of 5 gives -2, which is raised to 0; listeners then receive damage 5 and hp
  // 0.
  if (hp_ < 1) {
    hp_ = 0;
    state_ = State::Die;
  }
  if (onDamaged.ListenerCount() > 0) onDamaged.Invoke(this, dmg, hp_);
  if (state_ != State::Die) return;
  // Read before the object is given back to the cache.
  const Engine::Vector3 at = center()->position();
  Cache::CacheManager::Destroy(gameObject());
  if (Engine::GameObject* t = m_DeathEffectTemplate.Get()) {
    if (Engine::GameObject* fx = Cache::CacheManager::Instantiate(t)) {
      fx->transform()->SetPosition(at);
      fx->SetActive(true);
    }
  }
}

void Character::InstantiateSkillTarget() {
  Engine::GameObject* t = m_SkillTemplate.Get();
  Character* target = m_TargetCharacter.Get();
  if (!t || !target) return;
  Engine::GameObject* go = Cache::CacheManager::Instantiate(t);
  if (!go) return;
  go->transform()->SetPosition(GetHandPositionFromDirection(center()->position()));
  // CacheManager activates only the copies it reuses; a fresh clone is switched on here.
  go->SetActive(true);
  if (auto* skill = go->GetComponent<TargetSkill>()) {
    skill->SetTarget(target);
    skill->damage = m_Damage;
  }
}

void Character::InstantiateSkillArea() {
  Engine::GameObject* t = m_SkillTemplate.Get();
  if (!t) return;
  Engine::GameObject* go = Cache::CacheManager::Instantiate(t);
  if (!go) return;
  // Starts from the character's own position rather than its centre, and needs no target.
  go->transform()->SetPosition(GetHandPositionFromDirection(transform()->position()));
  go->SetActive(true);
  if (auto* skill = go->GetComponent<AreaSkill>()) {
    skill->teamIndex = m_TeamIndex;
    skill->damage = m_Damage;
  }
}

float StaticCharacter::GetRadius() const {
  Engine::NavMeshObstacle* o = m_NavObstacle.Get();
  if (!o) return 0.0f;
  return o->shape == Engine::NavMeshObstacle::Shape::Box ? o->size.x : o->radius;
}

void StaticCharacter::Awake() {
  Character::Awake();
  m_NavObstacle = gameObject()->GetComponent<Engine::NavMeshObstacle>();
}

void StaticCharacter::OnEnable() {
  Character::OnEnable();
  // Must follow the base call, which zeroes the range. The value holds until a target is set, when
  // UpdateTargetInfo replaces it with one that includes both radii.
  m_SqrRealAttackRange = m_AttackRange * m_AttackRange;
}

void StaticCharacter::FixedUpdateMe() {
  // The distance is refreshed first, then a target out of range is dropped, and only then is the
  // state chosen.
  Character::FixedUpdateMe();
  CheckTargetInRange();
  ProcessStates();
}

void StaticCharacter::CheckTargetInRange() {
  if (Engine::Transform* t = m_Target.Get()) {
    const Engine::Vector3 d = t->position() - transform()->position();
    if (d.x * d.x + d.z * d.z > m_SqrRealAttackRange) SetTarget(nullptr);
  }
}

void StaticCharacter::ProcessStates() {
  if (TargetLive()) {
    // This distance includes height, so a target that passed the ground-plane check can still be
    // out of reach.
    if (InAttackRange()) {
      FixedUpdateAttack();
    } else {
      FixedUpdateIdle();
    }
  } else {
    FixedUpdateIdle();
  }
}

}  // namespace Quill::TwoD
