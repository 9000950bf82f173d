/*
 * Declares two skill effects on the battle combo: one that may raise its count by chance and one
 * that sets how long it is held. Both follow the same pattern: Fields() lists the values a skill
 * template can set, the public members hold their defaults, and the protected _Run override does
 * the work when handed a trigger.
 */
#pragma once
#include <string>
#include <vector>

#include "skill/SkillFields.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Battle::Skill {

// Adds to the combo count by chance.
class Combo_AddCount : public SkillLogicBase {
 public:
  SKILL_PART(Combo_AddCount)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t 확률 = 5000;
  int32_t 콤보갯수 = 1;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

// Lengthens the combo window; the last run's value holds.
class Combo_ChangeTime : public SkillLogicBase {
 public:
  SKILL_PART(Combo_ChangeTime)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  float 콤보유지시간 = 0.5f;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

}  // namespace VantrelPuzzle::Battle::Skill
