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

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  // A new modifier whose activator is this logic.
  virtual std::shared_ptr<IHitDamageModifier> _MakeModifier() const = 0;
  std::string _Describe(const char* key, const std::string& param0) const;
  PooledList<IHitable*> _targets;
  std::vector<std::shared_ptr<IHitDamageModifier>> _modifiers;
};

class ChangeHitDamage : public SkillLogic_HitDamageModifierBase {
 public:
  SKILL_PART(ChangeHitDamage)
  static std::vector<SkillField> Fields() { return SkillLogic_HitDamageModifierBase::Fields(); }
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;

 protected:
  std::shared_ptr<IHitDamageModifier> _MakeModifier() const override;
};

class ChangeHitCriticalDamage : public SkillLogic_HitDamageModifierBase {
 public:
  SKILL_PART(ChangeHitCriticalDamage)
  static std::vector<SkillField> Fields() { return SkillLogic_HitDamageModifierBase::Fields(); }
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;

 protected:
  std::shared_ptr<IHitDamageModifier> _MakeModifier() const override;
};

class ChangeHitElementalDamage : public SkillLogic_HitDamageModifierBase {
 public:
  SKILL_PART(ChangeHitElementalDamage)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  CharacterElementType 속성 = CharacterElementType::Fire;

 protected:
  std::shared_ptr<IHitDamageModifier> _MakeModifier() const override;
};

// The scaling modifiers read their activator's rate at every hit; damage of
// 0 or less, and any damage before an activator is set, passes unchanged.
class ChangeHitDamageModifier final : public IHitDamageModifier {
 public:
  void SetActivator(const ChangeHitDamage* activator) { _activator = activator; }
  float CalcDamage(float damage, const AttackInfo& attackInfo) override;

 private:
  const ChangeHitDamage* _activator = nullptr;
};

// Critical hits only.
class ChangeHitCriticalDamageModifier final : public IHitDamageModifier {
 public:
  void SetActivator(const ChangeHitCriticalDamage* activator) { _activator = activator; }
  float CalcDamage(float damage, const AttackInfo& attackInfo) override;

 private:
  const ChangeHitCriticalDamage* _activator = nullptr;
};

// Attacks of the activator's element only.
class ChangeHitElementalDamageModifier final : public IHitDamageModifier {
 public:
  void SetActivator(const ChangeHitElementalDamage* activator) { _activator = activator; }
  float CalcDamage(float damage, const AttackInfo& attackInfo) override;

 private:
  const ChangeHitElementalDamage* _activator = nullptr;
};

class ElementalShield;
class ElementalShieldDamageModifier final : public IHitDamageModifier {
 public:
  ~ElementalShieldDamageModifier() override;
  // Fills the shield from the owner's team and, when it can be seen, hangs
  // its effects on the enemy and shows the bar. Run once, when it is made.
  void SetActivator(ElementalShield* activator);
  // Passes everything while it has no activator or no hit points left.
  float CalcDamage(float damage, const AttackInfo& attackInfo) override;
  float CurrentHP() const { return _currentHP; }
  size_t ShownEffects() const { return _shieldList.size(); }
  // True when its effects hang on the enemy and the owner's display shows it.
  bool Shown() const { return _shown; }

 private:
  void _HideShield();
  ElementalShield* _activator = nullptr;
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
