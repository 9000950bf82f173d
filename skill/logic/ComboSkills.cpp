/*
 * Holds two skill logics that act on the shared ComboManager: one adds to the combo count by
 * chance, the other sets the added combo time. Both do nothing when there is no manager, and both
 * log after the change. Their descriptions prefer the given texts and fall back on the configured
 * fields.
 */
#include "skill/logic/ComboSkills.h"

#include "battle/PerTenThousand.h"
#include "data/localization/Localization.h"
#include "skill/ComboManager.h"
#include "skill/logic/SkillLogicSupport.h"

namespace VantrelPuzzle::Battle::Skill {

using Common::PerTenThousand;

std::vector<SkillField> Combo_AddCount::Fields() {
  return {MakeSkillField("확률", &Combo_AddCount::확률, 0), MakeSkillField("콤보갯수", &Combo_AddCount::콤보갯수, 1)};
}

void Combo_AddCount::_Run(SkillTriggerBase*) {
  // The chance is drawn first, counter or not, so the battle's draws stay in step.
  if (!PerTenThousand::RandomSuccess(확률)) return;
  ComboManager* combo = ComboManager::Instance();
  if (!combo) return;
  combo->UpdateCombo(Engine::Vector3{0, 0, 0}, 콤보갯수);
  // Read back after the update, so the log shows the resulting total and not the amount added.
  _LogChange("combo " + std::to_string(combo->CurrentComboCount()));
}

std::string Combo_AddCount::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                const std::string&) const {
  // Both texts must be present, or both fields are used. Only the chance is parsed and turned into
  // a rate; the count goes in as the text it came as.
  if (!param0.empty() && !param1.empty())
    return Localization::GetLocalString("SkillDesc/SkillEffect_ComboCount",
                                        PerTenThousand::GetRate(ParseSkillFloat(param0)), param1);
  return Localization::GetLocalString("SkillDesc/SkillEffect_ComboCount", PerTenThousand::GetRate(확률), 콤보갯수);
}

std::vector<SkillField> Combo_ChangeTime::Fields() {
  return {MakeSkillField("콤보유지시간", &Combo_ChangeTime::콤보유지시간, 0)};
}

void Combo_ChangeTime::_Run(SkillTriggerBase*) {
  ComboManager* combo = ComboManager::Instance();
  if (!combo) return;
  combo->SetAddComboTimeSeconds(콤보유지시간);
  _LogChange("combo time " + SkillLogNumber(콤보유지시간));
}

std::string Combo_ChangeTime::GetSkillDescription(const std::string& param0, const std::string&,
                                                  const std::string&) const {
  if (!param0.empty()) return Localization::GetLocalString("SkillDesc/SkillEffect_ComboTime", param0);
  return Localization::GetLocalString("SkillDesc/SkillEffect_ComboTime", 콤보유지시간);
}

}  // namespace VantrelPuzzle::Battle::Skill
