/*
 * Restores HP, or changes how much a heal restores. SetOwner gathers the targets and turns the
 * template's number into a rate, and _Run works from those stored values, so SetOwner has to come
 * first. The healing skills log the amount TakeHeal returns, not the amount they asked for.
 * HealthAbsorption keeps no target list and heals the owner's team, while ChangeHealAmount heals
 * nobody and attaches modifiers that act on later heals.
 */
#include "skill/logic/HealSkills.h"

#include "data/localization/Localization.h"
#include "skill/SkillFields.h"
#include "skill/SkillText.h"
#include "skill/SkillTriggerBase.h"
#include "skill/logic/SkillLogicSupport.h"

namespace VantrelPuzzle::Battle::Skill {

using Common::PerTenThousand;

// Also used by the damage and modifier skills. Only empty text falls back to the field; a written
// "0" is parsed like any other number.
float SkillDescNumber(const std::string& text, float field) { return text.empty() ? field : ParseSkillFloat(text); }

// ---- Heal ----

std::vector<SkillField> Heal::Fields() {
  return {MakeSkillField("referenceTarget", &Heal::referenceTarget), MakeSkillField("healRate", &Heal::healRate, 0)};
}

void Heal::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  _targets = _GetHitableTargets();
  _healRate = PerTenThousand::GetRate(healRate);
}

void Heal::_Run(SkillTriggerBase*) {
  auto* ownerHitable = dynamic_cast<IHitable*>(Owner());
  // An owner that is not an IHitable gives a base of 0, which matters only when the owner is the
  // reference.
  const float ownerBase = ownerHitable ? ownerHitable->MaxHP() : 0.0f;
  for (IHitable* target : _targets) {
    // With an owner of 1000 maximum HP, a target of 400 and a rate of 0.1, the target is healed by
    // 100 when the owner is the reference and by 40 otherwise.
    const float base = referenceTarget == StatValueReferenceTarget::주인 ? ownerBase : target->MaxHP();
    const float healed = target->TakeHeal(base * _healRate);
    _LogChange("heal " + SkillLogSideOf(target) + " " + SkillLogNumber(healed) + " hp " + SkillLogNumber(target->HP()));
  }
  PlaySkillSound(6013);
}

std::string Heal::GetSkillDescription(const std::string& param0, const std::string&, const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_Heal", SkillText::GetReferenceName(referenceTarget),
                                      PerTenThousand::GetRate(SkillDescNumber(param0, static_cast<float>(healRate))));
}

// ---- HealByStat ----

std::vector<SkillField> HealByStat::Fields() {
  return {MakeSkillField("스탯타입", &HealByStat::스탯타입),
          MakeSkillField("스탯_참조_대상", &HealByStat::스탯_참조_대상),
          MakeSkillField("스탯_참조_방식", &HealByStat::스탯_참조_방식),
          MakeSkillField("healRate", &HealByStat::healRate, 0)};
}

void HealByStat::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  _targets = _GetHitableTargets();
  _healRate = PerTenThousand::GetRate(healRate);
  // Looked up only when the stat comes from the owner. It stays null if the owner has no stats,
  // and _Run then returns without healing or sound.
  if (스탯_참조_대상 == StatValueReferenceTarget::주인) _statReferenceTarget = dynamic_cast<IStatOwner*>(owner);
}

void HealByStat::_Run(SkillTriggerBase*) {
  // Missing stats read as 0. Only 최종 takes the total; any other setting takes the base stat.
  auto read = [this](IStatOwner* stats) {
    if (!stats) return 0.0f;
    const StatData& stat = stats->Stat(스탯타입);
    return 스탯_참조_방식 == StatReferenceValueType::최종 ? stat.TotalStat() : stat.BaseStat();
  };
  if (스탯_참조_대상 == StatValueReferenceTarget::주인) {
    if (!_statReferenceTarget) return;
    // Read once before the loop, so every target is healed from the same value even if a heal were
    // to change the owner's stats.
    const float value = read(_statReferenceTarget);
    for (IHitable* target : _targets) {
      const float healed = target->TakeHeal(value * _healRate);
      _LogChange("heal " + SkillLogSideOf(target) + " " + SkillLogNumber(healed) + " hp " +
                 SkillLogNumber(target->HP()));
    }
  } else {
    for (IHitable* target : _targets) {
      // Here each target's own stat counts, and a target without stats gets a heal of 0.
      const float healed = target->TakeHeal(read(dynamic_cast<IStatOwner*>(target)) * _healRate);
      _LogChange("heal " + SkillLogSideOf(target) + " " + SkillLogNumber(healed) + " hp " +
                 SkillLogNumber(target->HP()));
    }
  }
  PlaySkillSound(6013);
}

std::string HealByStat::GetSkillDescription(const std::string& param0, const std::string&, const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_HealByStat", SkillText::GetReferenceName(스탯_참조_대상),
                                      SkillText::GetValueName(스탯_참조_방식), SkillText::GetStatName(스탯타입),
                                      PerTenThousand::GetRate(SkillDescNumber(param0, static_cast<float>(healRate))));
}

// ---- HealthAbsorption ----

std::vector<SkillField> HealthAbsorption::Fields() {
  return {MakeSkillField("흡수비율", &HealthAbsorption::흡수비율, 0)};
}

void HealthAbsorption::SetOwner(ISkillOwner* owner) {
  SkillLogicBase::SetOwner(owner);
  _absorptionRate = PerTenThousand::GetRate(흡수비율);
}

void HealthAbsorption::_Run(SkillTriggerBase* trigger) {
  BattleTeamBase* team = OwnerTeam();
  if (!team) return;
  // Damage carried by the trigger wins over the enemy team's last damage taken. With neither, the
  // heal is 0. For example, 300 damage at a rate of 0.5 asks for a heal of 150.
  float lastDamage = 0.0f;
  if (auto* carried = dynamic_cast<ITriggerLastDamage*>(trigger))
    lastDamage = carried->LastDamage;
  else if (team->Enemy)
    lastDamage = team->Enemy->LastTakeDamage;
  const float healed = team->TakeHeal(lastDamage * _absorptionRate);
  _LogChange("heal " + SkillLogSideOf(team) + " " + SkillLogNumber(healed) + " hp " + SkillLogNumber(team->HP()));
}

std::string HealthAbsorption::GetSkillDescription(const std::string& param0, const std::string&,
                                                  const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_HealthAbsorption",
                                      PerTenThousand::GetRate(SkillDescNumber(param0, static_cast<float>(흡수비율))));
}

// ---- ChangeHealAmount ----

float ChangeHealAmountModifier::CalcHealAmount(float heal) {
  // Zero and negative amounts are passed on unscaled.
  if (heal <= 0.0f || !_activator) return heal;
  return heal * _activator->HealRate;
}

std::vector<SkillField> ChangeHealAmount::Fields() {
  return {MakeSkillField("회복비율", &ChangeHealAmount::회복비율, 0)};
}

void ChangeHealAmount::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  _targets = _GetHitableTargets();
  HealRate = PerTenThousand::GetRate(회복비율);
}

void ChangeHealAmount::_Run(SkillTriggerBase*) {
  for (IHitable* target : _targets) {
    auto* team = dynamic_cast<BattleTeamBase*>(target);
    // Only teams take heal modifiers; other targets are passed over.
    if (!team) continue;
    auto modifier = std::make_shared<ChangeHealAmountModifier>();
    modifier->SetActivator(this);
    // The team holds the modifier weakly, so without this entry it would expire at the end of the
    // loop pass. Two runs at a rate of 1.5 leave two modifiers, and a heal of 100 becomes 225.
    _modifiers.push_back(modifier);
    team->AddHealModifier(modifier);
    _LogChange("modifier " + SkillLogSideOf(target) + " heal " + SkillLogNumber(HealRate, 4));
  }
}

std::string ChangeHealAmount::GetSkillDescription(const std::string& param0, const std::string&,
                                                  const std::string&) const {
  const float rate = PerTenThousand::GetRate(SkillDescNumber(param0, static_cast<float>(회복비율)));
  // The sign of the rate picks the wording; 0 uses the plain text.
  return Localization::GetLocalString(
      rate >= 0 ? "SkillDesc/SkillEffect_ChangeHealAmount" : "SkillDesc/SkillEffect_ChangeHealAmount_Decrease", rate);
}

}  // namespace VantrelPuzzle::Battle::Skill
