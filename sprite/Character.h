#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Signal.h"
#include "sprite/SpriteAnimatorController.h"
#include "sprite/UpdateRegister.h"

namespace Quill::TwoD {

class SpriteRendererEffect;

// Characters per team, indexed by team number; a team holds at most
// MAX_CHARACTER.
template <typename T>
class BaseManager : public UpdateRegister {
 public:
  static constexpr int MAX_TEAM = 10;
  static constexpr int MAX_CHARACTER = 200;

  std::vector<std::vector<T*>> list;

  void Awake() override { list.reserve(MAX_TEAM); }
  void OnDestroy() override { list.clear(); }

  void Add(T* t) {
    const int team = t->teamIndex();
    if (team < 0) return;
    while (static_cast<int>(list.size()) < team + 1) {
      list.emplace_back();
      list.back().reserve(MAX_CHARACTER);
    }
    auto& members = list[static_cast<size_t>(team)];
    if (static_cast<int>(members.size()) < MAX_CHARACTER) {
      members.push_back(t);
    } else {
      // The team is full.
      Engine::Object::Destroy(t->gameObject());
    }
  }
  void Remove(T* t) { RemoveFromTeam(t, t->teamIndex()); }
  void RemoveFromTeam(T* t, int team) {
    if (team < 0 || static_cast<size_t>(team) >= list.size()) return;
    auto& members = list[static_cast<size_t>(team)];
    for (auto it = members.begin(); it != members.end(); ++it) {
      if (*it == t) {
        members.erase(it);
        return;
      }
    }
  }
  static int SortByDistanceToTarget(const T* a, const T* b) {
    if (a->sqrDistanceToTarget() < b->sqrDistanceToTarget()) return -1;
    if (a->sqrDistanceToTarget() > b->sqrDistanceToTarget()) return 1;
    return 0;
  }
};

// A skirmish character: belongs to a team, targets the nearest enemy, attacks
// through its attack animation's events and leaves the field at 0 hp.
class Character : public SpriteAnimatorController {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, Character)
  ENGINE_COMPONENT(Character)

  static constexpr float ELLIPSE_RATIO = 0.71f;
  enum class RangeType { Melee = 0, RangeTarget = 1, Area = 2 };
  enum class State { Idle = 0, Moving = 1, Attacking = 2, Die = 3 };

  int m_TeamIndex = 0;
  int m_MaxHp = 10;
  int m_Damage = 1;
  float m_AttackRange = 0.15f;
  float m_ArmLength = 0.0f;
  RangeType m_RangeType = RangeType::Melee;
  Engine::Ref<Engine::GameObject> m_SkillTemplate;
  Engine::Ref<Engine::GameObject> m_DeathEffectTemplate;
  Engine::Ref<Engine::Transform> m_Center;  // own transform when unset
  std::string m_IdleAnimation = "Idle";
  std::string m_AttackAnimation = "Attack";

  // Every hit this character takes: (this, damage, hp after it).
  Engine::Signal<Character*, int, int> onDamaged;

  int teamIndex() const { return m_TeamIndex; }
  // Moves the character to the new team's list (the manager is created if
  // there is none) and shows the colour overlay for teams other than 0.
  void SetTeamIndex(int team);
  int maxHp() const { return m_MaxHp; }
  int damage() const { return m_Damage; }
  float attackRange() const { return m_AttackRange; }
  Engine::Transform* center() const;
  float sqrDistanceToTarget() const { return m_SqrDistanceToTarget; }
  Engine::Transform* target() const { return m_Target.Get(); }
  void SetTarget(Engine::Transform* t);
  Character* targetCharacter() const { return m_TargetCharacter.Get(); }
  int hp() const { return hp_; }
  State state() const { return state_; }
  bool InAttackRange() const { return m_SqrDistanceToTarget <= m_SqrRealAttackRange; }
  float ellipseHalfMajorAxis() const { return m_EllipseHalfMajorAxis; }
  float ellipseHalfMinorAxis() const { return m_EllipseHalfMinorAxis; }

  int GetDirectionByXZ(float x, float z) const { return m_DirectionTools.GetDirection(x, z); }
  int GetDirectionByAlpha(float alpha) const { return m_DirectionTools.GetDirection(alpha); }
  void LookAtTarget();
  Engine::Vector3 GetHandPositionFromDirection(Engine::Vector3 pivot) const;

  virtual float GetRadius() const { return 0.0f; }
  virtual void OnAttack();
  // Ignored once the character is dying: a late hit must not kill it twice.
  virtual void OnDamaged(int damage);
  virtual void InstantiateSkillTarget();
  virtual void InstantiateSkillArea();
  virtual void FixedUpdateIdle();
  virtual void FixedUpdateAttack();
  virtual void UpdateTargetInfo();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdateMe() override;

 protected:
  void OnAnimationEvent(const std::string& animationName, int animationEventIndex) override;
  bool TargetLive() const;
  void SetState(State s) { state_ = s; }

  float m_EllipseHalfMajorAxis = 0.0f;
  float m_EllipseHalfMinorAxis = 0.0f;
  float m_SqrDistanceToTarget = 0.0f;
  float m_SqrRealAttackRange = 0.0f;
  Engine::Ref<SpriteRendererEffect> m_SpriteEffect;
  Engine::Ref<Engine::Transform> m_Target;
  Engine::Ref<Character> m_TargetCharacter;
  DirectionTools m_DirectionTools{0};
  int hp_ = 0;
  State state_ = State::Idle;
};

// Keeps the characters per team and gives each the nearest enemy as target.
// Created on demand, on an object named "Character Manager".
class CharacterManager : public BaseManager<Character> {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, CharacterManager)

  static CharacterManager* instance() { return instance_.Get(); }
  static CharacterManager* GetOrCreate();

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdateMe() override { FindTarget(); }
  void FindTarget();

 private:
  static Engine::Ref<CharacterManager> instance_;
};

// A character that never moves; its footprint is a path-finding obstacle.
class StaticCharacter : public Character {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, StaticCharacter)
  ENGINE_COMPONENT(StaticCharacter)

  float GetRadius() const override;
  void Awake() override;
  void OnEnable() override;
  void FixedUpdateMe() override;

 private:
  // Drops a target farther than the range in the ground plane.
  void CheckTargetInRange();
  void ProcessStates();

  Engine::Ref<Engine::NavMeshObstacle> m_NavObstacle;
};

}  // namespace Quill::TwoD
