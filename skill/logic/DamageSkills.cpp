#include "skill/logic/DamageSkills.h"

#include "battle/AttackInfo.h"
#include "battle/BattleManager.h"
#include "data/localization/Localization.h"
#include "engine/Wait.h"
#include "skill/logic/SkillLogicSupport.h"

namespace VantrelPuzzle::Battle::Skill {

using Common::PerTenThousand;

std::vector<SkillField> DotDamage::Fields() {
  return {MakeSkillField("대미지비율", &DotDamage::대미지비율, 0), MakeSkillField("시간주기", &DotDamage::시간주기, 1)};
}

void DotDamage::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  _attackableOwner = dynamic_cast<IAttackable*>(owner);
  _targets = _GetHitableTargets();
  DamageRate = PerTenThousand::GetRate(대미지비율);
}

void DotDamage::_Run(SkillTriggerBase*) {
  if (!_attackableOwner || _started) return;
  _started = true;
  StartCoroutine(_ProgressDotDamage());
}

Engine::Routine DotDamage::_ProgressDotDamage() {
  while (true) {
    co_await Engine::WaitForSeconds(시간주기);
    _Tick();
  }
}

void DotDamage::_Tick() {
  BattleManager* battle = BattleManager::Instance();
  // The revive offer and the end are no time to hurt anyone.
  if (!battle || battle->State != BattleState::Playing) return;
  for (IHitable* target : _targets) {
    AttackInfo* info = battle->AttackInfoPool.Get();
    info->attacker = _attackableOwner;
    info->target = target;
    info->skillDamage = target->MaxHP() * DamageRate;
    info->attackType = AttackType::Skill;
    AttackResult* result = target->TakeDamage(info);
    _LogChange("dot " + SkillLogSideOf(target) + " " + SkillLogNumber(result ? result->finalDamage : 0.0f) + " hp " +
               SkillLogNumber(target->HP()));
    if (result) battle->AttackResultPool.Release(result);
  }
  PlaySkillSound(6015);
}

std::string DotDamage::GetSkillDescription(const std::string& param0, const std::string& param1,
                                           const std::string&) const {
  float period = 시간주기;
  float rate = PerTenThousand::GetRate(대미지비율);
  if (!param0.empty() && !param1.empty()) {
    period = ParseSkillFloat(param1);
    rate = PerTenThousand::GetRate(ParseSkillFloat(param0));
  }
  return Localization::GetLocalString("SkillDesc/SkillEffect_DotDamage", period, rate);
}

}  // namespace VantrelPuzzle::Battle::Skill
