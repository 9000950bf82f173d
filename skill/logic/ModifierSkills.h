#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/CombatInterfaces.h"
#include "engine/Ref.h"
#include "framework/core/MonoBehaviourPoolObject.h"
#include "skill/SkillEnums.h"
#include "skill/SkillLogicBaseTarget.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Battle::Skill {

// The three scaling logics: every run gives each target one more modifier,
// owned here and held weakly by the target, so repeated runs compound and
// all go with the skill.
class SkillLogic_HitDamageModifierBase : public SkillLogicBaseTarget {
 public:
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  int32_t 대미지비율 = 1000;
  float DamageRate = 0.0f;
  virtual bool Scales(const AttackInfo& attackInfo) const = 0;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  std::string _Describe(const char* key, const std::string& param0) const;
  PooledList<IHitable*> _targets;
  std::vector<std::shared_ptr<IHitDamageModifier>> _modifiers;
};

class ChangeHitDamage : public SkillLogic_HitDamageModifierBase {
 public:
  SKILL_PART(ChangeHitDamage)
  static std::vector<SkillField> Fields() { return SkillLogic_HitDamageModifierBase::Fields(); }
  bool Scales(const AttackInfo&) const override { return true; }
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
};

class ChangeHitCriticalDamage : public SkillLogic_HitDamageModifierBase {
 public:
  SKILL_PART(ChangeHitCriticalDamage)
  static std::vector<SkillField> Fields() { return SkillLogic_HitDamageModifierBase::Fields(); }
  bool Scales(const AttackInfo& attackInfo) const override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
};

class ChangeHitElementalDamage : public SkillLogic_HitDamageModifierBase {
 public:
  SKILL_PART(ChangeHitElementalDamage)
  static std::vector<SkillField> Fields();
  bool Scales(const AttackInfo& attackInfo) const override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  CharacterElementType 속성 = CharacterElementType::Fire;
};

class ElementalShield;
class ElementalShieldDamageModifier final : public IHitDamageModifier {
 public:
  explicit ElementalShieldDamageModifier(ElementalShield* activator);
  ~ElementalShieldDamageModifier() override;
  float CalcDamage(float damage, const AttackInfo& attackInfo) override;
  float CurrentHP() const { return _currentHP; }
  size_t ShownEffects() const { return _shieldList.size(); }
  // True when its effects hang on the enemy and the owner's display shows it.
  bool Shown() const { return _shown; }

 private:
  void _HideShield();
  ElementalShield* _activator;
  float _currentHP = 0.0f;
  bool _shown = false;
  // Where the shield hangs: on the enemy, whoever owns it.
  Engine::Ref<Engine::Transform> _targetTr;
  std::vector<Engine::Ref<Drovane::MonoBehaviourPoolObject>> _shieldList;
};

// A shield of its own hit points that only the listed elements (and stack
// blocks) wear down; a breaking hit passes its overflow on.
class ElementalShield : public SkillLogicBaseTarget {
 public:
  SKILL_PART(ElementalShield)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  std::vector<CharacterElementType> 공격가능한속성;
  int32_t 쉴드량 = 1000;
  float ShieldRate() const { return _shieldRate; }
  bool Permits(CharacterElementType element) const;
  // The shield and break effects of the listed elements, in list order.
  std::vector<std::pair<CharacterElementType, Puzzle::PuzzleFxType>> shieldFxTypeDic;
  std::vector<std::pair<CharacterElementType, Puzzle::PuzzleFxType>> shieldDestroyFxTypeDic;
  void LogShield(float hp) const;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  PooledList<IHitable*> _targets;
  std::vector<std::shared_ptr<ElementalShieldDamageModifier>> _modifiers;
  float _shieldRate = 0.0f;
};

class RemoveBuff : public SkillLogicBaseTarget {
 public:
  SKILL_PART(RemoveBuff)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  RemoveBuffType removeBuffType = RemoveBuffType::Good;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  PooledList<IStatOwner*> _skillTargets;
};

}  // namespace VantrelPuzzle::Battle::Skill
