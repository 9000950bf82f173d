#pragma once
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "skill/SkillFields.h"
#include "skill/SkillLogicBaseTarget.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Battle::Skill {

class IAttackable;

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
