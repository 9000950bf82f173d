/*
 * Holds the settings and run-time state of a skill's condition parts. In the concrete classes the
 * public data members are template settings, with defaults for those a template omits, while the
 * private ones keep what Init or a finished run leaves for CheckCondition. The order is fields
 * first, then Init with the logic, then checks as triggers fire. Conditions that depend on earlier
 * runs derive from SkillConditionRunCheckBase, whose Init hooks _OnPostRun to the logic.
 */
#pragma once
#include <string>
#include <vector>

#include "skill/SkillConditionBase.h"
#include "skill/SkillEnums.h"

namespace VantrelPuzzle::Battle::Skill {

class IHitable;
class IStatOwner;

// Conditions that learn of their skill's completed runs.
class SkillConditionRunCheckBase : public SkillConditionBase {
 public:
  void Init(SkillLogicBase* skillLogic) override;

 protected:
  // Called after the skill's effect and the owner's OnSkillUse, while that execution still counts
  // as running.
  virtual void _OnPostRun() = 0;
};

class SkillCondition_Chance : public SkillConditionBase {
 public:
  SKILL_PART(SkillCondition_Chance)
  static std::vector<SkillField> Fields();
  bool CheckCondition() override;
  std::string GetSkillDescription() const override;
  int32_t chance = 1000;
};

class SkillCondition_Count : public SkillConditionRunCheckBase {
 public:
  SKILL_PART(SkillCondition_Count)
  static std::vector<SkillField> Fields();
  bool CheckCondition() override { return _count <= count; }
  std::string GetSkillDescription() const override;
  int32_t count = 1;
  int32_t Runs() const { return _count; }

 protected:
  // Counts completed runs only: a trigger stopped by a condition, or dropped during a run, does
  // not get here.
  void _OnPostRun() override { ++_count; }

 private:
  int32_t _count = 0;
};

class SkillCondition_Time : public SkillConditionRunCheckBase {
 public:
  SKILL_PART(SkillCondition_Time)
  static std::vector<SkillField> Fields();
  void Init(SkillLogicBase* skillLogic) override;
  bool CheckCondition() override;
  std::string GetSkillDescription() const override;
  float time = 0.0f;
  SkillTimeCondition 발동방식 = SkillTimeCondition::바로_발동;

 protected:
  void _OnPostRun() override;

 private:
  // A point on the Engine::Time::time() clock, not a remaining duration.
  float _lastRunTime = 0.0f;
};

class SkillCondition_RemainHP : public SkillConditionBase {
 public:
  SKILL_PART(SkillCondition_RemainHP)
  static std::vector<SkillField> Fields();
  void Init(SkillLogicBase* skillLogic) override;
  bool CheckCondition() override;
  std::string GetSkillDescription() const override;
  // On the scale of Common::PerTenThousand, unlike _hpRate, which Init converts for comparison
  // with HP / MaxHP.
  int32_t hpRate = 1000;
  CompareType compareType = CompareType::이상;

 private:
  // Not owned. It is bound in Init and not refreshed by the checks, so the team must outlive them.
  IHitable* _target = nullptr;
  float _hpRate = 0.0f;
};

class SkillCondition_Stat : public SkillConditionBase {
 public:
  SKILL_PART(SkillCondition_Stat)
  static std::vector<SkillField> Fields();
  void Init(SkillLogicBase* skillLogic) override;
  bool CheckCondition() override;
  std::string GetSkillDescription() const override;
  StatOwnerStatType statType = StatOwnerStatType::Attack;
  int32_t compareValue = 0;
  CompareType compareType = CompareType::이상;

 private:
  // Not owned, and null until Init finds an owner that has stats; the check fails while it is
  // null.
  IStatOwner* _statOwner = nullptr;
};

class SkillCondition_Map : public SkillConditionBase {
 public:
  SKILL_PART(SkillCondition_Map)
  static std::vector<SkillField> Fields();
  bool CheckCondition() override;
  std::string GetSkillDescription() const override;
  int32_t mapID = 1;
};

// Passes while the combo counter stands at its maximum; it has no text.
class SkillCondition_MaxCombo : public SkillConditionBase {
 public:
  SKILL_PART(SkillCondition_MaxCombo)
  static std::vector<SkillField> Fields() { return {}; }
  bool CheckCondition() override;
  std::string GetSkillDescription() const override { return {}; }
};

// Riders are not combatants: the count of riders of an element is 0.
class SkillCondition_RiderElementCount : public SkillConditionBase {
 public:
  SKILL_PART(SkillCondition_RiderElementCount)
  static std::vector<SkillField> Fields();
  void Init(SkillLogicBase* skillLogic) override;
  // Returns the result stored by Init, and fails before Init has run.
  bool CheckCondition() override { return _enoughRider; }
  std::string GetSkillDescription() const override;
  CharacterElementType 속성 = CharacterElementType::Fire;
  int32_t count = 0;
  CompareType compareType = CompareType::이상;

 private:
  bool _enoughRider = false;
};

// Nothing sets its state: it always fails.
class SkillCondition_ElementCountLimit : public SkillConditionBase {
 public:
  SKILL_PART(SkillCondition_ElementCountLimit)
  static std::vector<SkillField> Fields();
  bool CheckCondition() override { return _enough; }
  std::string GetSkillDescription() const override;
  int32_t count = 0;
  CompareType compareType = CompareType::이상;

 private:
  bool _enough = false;
};

}  // namespace VantrelPuzzle::Battle::Skill
