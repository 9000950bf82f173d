/*
 * Abstract views of a combatant and of the modifiers that skills install, so that skill code can
 * deal hits and heals without the concrete team classes. The attacking side exposes its offensive
 * stats and starts a hit with DoAttack; the side that is hit answers with its resistances and
 * applies the hit in TakeDamage.
 */
#pragma once
#include <functional>

#include "PellowFwd.h"

namespace VantrelPuzzle::Battle {
class AttackInfo;
class AttackResult;
class BattleTeamBase;
}  // namespace VantrelPuzzle::Battle

namespace VantrelPuzzle::Puzzle {
class PuzzleSquare;
}

namespace VantrelPuzzle::Battle::Skill {
class SkillLogicBase;
}

namespace VantrelPuzzle::Battle::Skill {

using PellowBase::CharacterElementType;

// How skills, HUDs and the manager see a combatant.
class ITeamMember {
 public:
  virtual ~ITeamMember() = default;
  virtual BattleTeamBase* Team() = 0;
};

class IAttackable {
 public:
  virtual ~IAttackable() = default;
  virtual float Attack() const = 0;
  virtual float DefenseBreak() const = 0;
  virtual float CriticalRate() const = 0;
  // Critical-damage stat / 10000 + 1.
  virtual float CriticalDamageRate() const = 0;
  // The result can be null. EnemyTeam gives a non-null one back to the battle's AttackResultPool
  // after use, so the pointer must not be kept.
  virtual AttackResult* DoAttack(AttackInfo* attackInfo) = 0;
  virtual float GetElementAttack(CharacterElementType elementType) const = 0;
};

// Has to be owned by a shared_ptr, since a team takes it as a weak_ptr: without another owner it
// expires at once.
class IHitDamageModifier {
 public:
  virtual ~IHitDamageModifier() = default;
  virtual float CalcDamage(float damage, const AttackInfo& attackInfo) = 0;
};

class IHealModifier {
 public:
  virtual ~IHealModifier() = default;
  virtual float CalcHealAmount(float heal) = 0;
};

class IHitable {
 public:
  virtual ~IHitable() = default;
  virtual float HP() const = 0;
  virtual float MaxHP() const = 0;
  virtual float CriticalResist() const = 0;
  virtual float TakeHeal(float heal) = 0;
  virtual AttackResult* TakeDamage(AttackInfo* attackInfo) = 0;
  virtual float GetDefenseRate(float defenseBreak) const = 0;
  virtual float GetElementResist(CharacterElementType elementType) const = 0;
};

// Has no operations; it marks a type as a target, and the virtual destructor lets dynamic_cast
// start from it.
class ISkillTarget {
 public:
  virtual ~ISkillTarget() = default;
};

// Whoever owns skills: told of every completed run and of runs aimed at a square.
class ISkillOwner {
 public:
  virtual ~ISkillOwner() = default;
  virtual void OnSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase* skillLogic) = 0;
  virtual void OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare) = 0;
};

}  // namespace VantrelPuzzle::Battle::Skill
