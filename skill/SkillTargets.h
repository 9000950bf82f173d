/*
 * Declares the kinds of target part a skill template can name. The first four override
 * GetSkillTargets and append at most one combatant each; the rest inherit the empty gathering and
 * only carry descriptions and fields. Such a part still counts as a target part, so a skill
 * holding nothing else gathers nobody instead of falling back to its owner.
 */
#pragma once
#include <string>
#include <vector>

#include "skill/SkillEnums.h"
#include "skill/SkillTargetBase.h"

namespace VantrelPuzzle::Battle::Skill {

// Selects the skill's owner explicitly. This is needed beside other target parts, since the owner
// is added by default only when there are none.
class SkillTargetOwner : public SkillTargetBase {
 public:
  SKILL_PART(SkillTargetOwner)
  static std::vector<SkillField> Fields() { return {}; }
  void GetSkillTargets(ISkillOwner* skillOwner, std::vector<ISkillTarget*>& targets) override;
  std::string GetSkillDescription() const override;
};

// Selects the Enemy of the owner's team, so the result depends on who owns the skill.
class SkillTargetEnemy : public SkillTargetBase {
 public:
  SKILL_PART(SkillTargetEnemy)
  static std::vector<SkillField> Fields() { return {}; }
  void GetSkillTargets(ISkillOwner* skillOwner, std::vector<ISkillTarget*>& targets) override;
  std::string GetSkillDescription() const override;
};

class SkillTargetUserTeam : public SkillTargetBase {
 public:
  SKILL_PART(SkillTargetUserTeam)
  static std::vector<SkillField> Fields() { return {}; }
  void GetSkillTargets(ISkillOwner* skillOwner, std::vector<ISkillTarget*>& targets) override;
  std::string GetSkillDescription() const override;
};

// Selects the battle's enemy team even when the owner belongs to it.
class SkillTargetMonster : public SkillTargetBase {
 public:
  SKILL_PART(SkillTargetMonster)
  static std::vector<SkillField> Fields() { return {}; }
  void GetSkillTargets(ISkillOwner* skillOwner, std::vector<ISkillTarget*>& targets) override;
  std::string GetSkillDescription() const override;
};

// The rider-level targets: the battle has one combatant a side, so they select nobody.
class SkillTargetUserLeaderRider : public SkillTargetBase {
 public:
  SKILL_PART(SkillTargetUserLeaderRider)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  // Picks between two description texts; it has no effect on selection.
  bool leader = true;
};

class SkillTargetUserRiderElement : public SkillTargetBase {
 public:
  SKILL_PART(SkillTargetUserRiderElement)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  // Holds when the template sets no value; its name goes into the description.
  CharacterElementType 속성 = CharacterElementType::Fire;
};

class SkillTargetUserRiderElementWithLeader : public SkillTargetBase {
 public:
  SKILL_PART(SkillTargetUserRiderElementWithLeader)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;
};

class SkillTargetUserRiderType : public SkillTargetBase {
 public:
  SKILL_PART(SkillTargetUserRiderType)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  C_RiderType 타입 = C_RiderType::None;
};

}  // namespace VantrelPuzzle::Battle::Skill
