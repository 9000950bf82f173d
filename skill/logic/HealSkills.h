#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/CombatInterfaces.h"
#include "skill/SkillEnums.h"
#include "skill/SkillLogicBaseTarget.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Battle::Skill {

// Heals every target by a share of a maximum-HP value.
class Heal : public SkillLogicBaseTarget {
 public:
  SKILL_PART(Heal)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  StatValueReferenceTarget referenceTarget = StatValueReferenceTarget::타겟;
  int32_t healRate = 1000;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  PooledList<IHitable*> _targets;
  float _healRate = 0.0f;
};

// Heals every target by a share of a stat, its own or the owner's.
class HealByStat : public SkillLogicBaseTarget {
 public:
  SKILL_PART(HealByStat)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  StatOwnerStatType 스탯타입 = StatOwnerStatType::Attack;
  StatValueReferenceTarget 스탯_참조_대상 = StatValueReferenceTarget::타겟;
  StatReferenceValueType 스탯_참조_방식 = StatReferenceValueType::베이스;
  int32_t healRate = 1000;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  PooledList<IHitable*> _targets;
  float _healRate = 0.0f;
  IStatOwner* _statReferenceTarget = nullptr;
};

// Heals the owner's team by a share of the last damage dealt.
class HealthAbsorption : public SkillLogicBase {
 public:
  SKILL_PART(HealthAbsorption)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t 흡수비율 = 5000;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  float _absorptionRate = 0.0f;
};

class ChangeHealAmount;
// Scales each heal by its activator's rate, read at every heal; without an
// activator a heal passes unchanged.
class ChangeHealAmountModifier final : public IHealModifier {
 public:
  void SetActivator(const ChangeHealAmount* activator) { _activator = activator; }
  float CalcHealAmount(float heal) override;

 private:
  const ChangeHealAmount* _activator = nullptr;
};

// Every run gives each target one more heal modifier; their factors multiply.
class ChangeHealAmount : public SkillLogicBaseTarget {
 public:
  SKILL_PART(ChangeHealAmount)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t 회복비율 = 1000;
  float HealRate = 0.0f;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  PooledList<IHitable*> _targets;
  // Owned here, held weakly by the targets: they go with the skill.
  std::vector<std::shared_ptr<ChangeHealAmountModifier>> _modifiers;
};

}  // namespace VantrelPuzzle::Battle::Skill
