#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "skill/SkillFields.h"
#include "skill/SkillLogicBaseTarget.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleBoard;
class PuzzleSquare;
}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::Battle::Skill {

class IAttackable;

// Strikes a chain of random squares one after another from the trigger's
// square; each strike draws its line, waits 0.3 s and hits a resting block.
// A strike whose effect has no line is skipped.
class ChainLightning : public SkillLogicBase {
 public:
  SKILL_PART(ChainLightning)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  static constexpr float StrikeDelay = 0.3f;
  int32_t 번개갯수 = 1;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  Engine::Routine _ProcessChainLightning(std::vector<Puzzle::PuzzleSquare*> usedTargets);
  Engine::Ref<Puzzle::PuzzleBoard> _targetBoard;
};

// Fires missiles from the trigger's square to random squares; each arrival
// hits a resting block, whether or not the missile could be shown.
class GuidedMissile : public SkillLogicBase {
 public:
  SKILL_PART(GuidedMissile)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t 미사일갯수 = 1;
  float minFlyTime = 1.0f;
  float maxFlyTime = 2.0f;
  float flyTimeRate = 1.0f;
  float maxHeightAdj = 2.0f;
  float FlyTime(float distance) const;

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  Engine::Routine _ProcessFireMissile(std::vector<Puzzle::PuzzleSquare*> usedTargets);
  Engine::Routine _ArriveAfter(float seconds, Puzzle::PuzzleSquare* end);
  void _Arrive(Puzzle::PuzzleSquare* end);
  Engine::Ref<Puzzle::PuzzleBoard> _targetBoard;
};

// Hurts its targets by a share of their maximum HP every period, from the
// first run until the skill goes. Ticks land only while the battle is played.
class DotDamage : public SkillLogicBaseTarget {
 public:
  SKILL_PART(DotDamage)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t 대미지비율 = 100;
  float 시간주기 = 1.0f;
  float DamageRate = 0.0f;
  bool Ticking() const { return _started; }

 protected:
  void _Run(SkillTriggerBase* trigger) override;

 private:
  Engine::Routine _ProgressDotDamage();
  void _Tick();
  IAttackable* _attackableOwner = nullptr;
  PooledList<IHitable*> _targets;
  bool _started = false;
};

}  // namespace VantrelPuzzle::Battle::Skill
