#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/CombatInterfaces.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "skill/SkillLogicBaseTarget.h"
#include "skill/logic/BlockSkills.h"

namespace VantrelPuzzle::Battle::Skill {

// What every stack block of the battle is built from.
struct StackBlockParamTemplate {
  Puzzle::StackBlockType type = Puzzle::StackBlockType::Attack;
  float ratio = 1.0f;
  bool autoRespawn = true;
  int maxCount = 1;
};

// A level number's colours: top and bottom, each side alike.
struct StackBlockColorGradient {
  Engine::Color top;
  Engine::Color bottom;
};

// Makes stack blocks in the highest row with free normal blocks and holds the
// battle's stack-block template and the stack blocks on the board.
class StackBlock_Create : public SkillLogic_BlockBase {
 public:
  SKILL_PART(StackBlock_Create)
  static std::vector<SkillField> Fields();
  static constexpr int LevelMax = 25;
  static constexpr int GradeMax = 5;

  // Set by the battle's stack-block skill, cleared when it goes.
  static inline std::optional<StackBlockParamTemplate> Template;
  static inline std::optional<std::vector<Engine::Ref<PuzzleBlock>>> StackBlocks;
  static inline std::optional<std::array<StackBlockColorGradient, 5>> ColorGradients;
  // True without a template: no stack block is owed then.
  static bool IsMax();
  static void AddStackBlock(PuzzleBlock* block);
  static void RemoveStackBlock(PuzzleBlock* block);

  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  Puzzle::StackBlockType 타입 = Puzzle::StackBlockType::Attack;
  int32_t 블럭배율 = 10000;
  bool 발동_후_자동생성 = true;
  int32_t 생성개수 = 1;
  int32_t 최대개수 = 1;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  void OnDestroy() override;

 private:
  bool _holdsStatics = false;
};

// Raises every stack block's level.
class StackBlock_LevelUp : public SkillLogicBase {
 public:
  SKILL_PART(StackBlock_LevelUp)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t 레벨업갯수 = 1;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

class StackBlock_LevelUpRate : public StackBlock_LevelUp {
 public:
  SKILL_PART(StackBlock_LevelUpRate)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t 확률 = 5000;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

// Cuts every attack but a stack block's by a share.
class StackShieldDamageModifier final : public IHitDamageModifier {
 public:
  void SetDamageReductionRate(float rate) { _damageReductionRate = rate; }
  float CalcDamage(float damage, const AttackInfo& attackInfo) override;

 private:
  float _damageReductionRate = 0.0f;
};

class StackAttackShield : public SkillLogicBaseTarget {
 public:
  SKILL_PART(StackAttackShield)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t 피해감소율 = 9000;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  PooledList<IHitable*> _targets;
  // Owned here and held weakly by the targets: they go with the skill.
  std::vector<std::shared_ptr<StackShieldDamageModifier>> _modifiers;
};

}  // namespace VantrelPuzzle::Battle::Skill
