/*
 * Decides whether a skill may run, by testing things such as chance, elapsed time, HP, a stat, the
 * map or the combo against values a template has set. Init binds a condition to its skill's owner
 * or takes a starting value, and CheckCondition answers when a trigger fires. Fields names the
 * members a template can fill, so those strings are part of the template format. Init has to
 * follow the filling of the fields, because several classes derive private state from them there.
 */
#include "skill/SkillConditions.h"

#include "battle/BattleTeamBase.h"
#include "battle/PerTenThousand.h"
#include "battle/modes/BattleInfo.h"
#include "data/DataTable.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/Time.h"
#include "framework/core/Utils.h"
#include "skill/ComboManager.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillText.h"

namespace VantrelPuzzle::Battle::Skill {

// An override of Init must call this one, or _OnPostRun is never reached. Each call adds another
// handler, so a second Init would report one run twice.
void SkillConditionRunCheckBase::Init(SkillLogicBase* skillLogic) {
  if (skillLogic) skillLogic->OnPostRun += [this] { _OnPostRun(); };
}

std::vector<SkillField> SkillCondition_Chance::Fields() {
  return {MakeSkillField("chance", &SkillCondition_Chance::chance)};
}
// No result is kept, so each check is a separate roll.
bool SkillCondition_Chance::CheckCondition() { return Common::PerTenThousand::RandomSuccess(chance); }
std::string SkillCondition_Chance::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Condition_Chance", Common::PerTenThousand::GetRate(chance));
}

std::vector<SkillField> SkillCondition_Count::Fields() {
  return {MakeSkillField("count", &SkillCondition_Count::count)};
}
std::string SkillCondition_Count::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Condition_Count", count);
}

std::vector<SkillField> SkillCondition_Time::Fields() {
  return {MakeSkillField("time", &SkillCondition_Time::time),
          MakeSkillField("발동방식", &SkillCondition_Time::발동방식)};
}
void SkillCondition_Time::Init(SkillLogicBase* skillLogic) {
  SkillConditionRunCheckBase::Init(skillLogic);
  const float now = Engine::Time::time();
  // Backdating by time lets the first check pass at once. With time 5 and now 12, 바로_발동 stores 7
  // and 12 - 7 >= 5 holds; the other value stores 12, so the first pass comes at 17.
  _lastRunTime = 발동방식 == SkillTimeCondition::바로_발동 ? now - time : now;
}
bool SkillCondition_Time::CheckCondition() { return Engine::Time::time() - _lastRunTime >= time; }
// The wait restarts when a run ends, not when a check passes, so a trigger stopped by another
// condition does not restart it.
void SkillCondition_Time::_OnPostRun() { _lastRunTime = Engine::Time::time(); }
std::string SkillCondition_Time::GetSkillDescription() const {
  return Localization::GetLocalString(
      발동방식 == SkillTimeCondition::바로_발동 ? "SkillDesc/Condition_Time_Imme" : "SkillDesc/Condition_Time", time);
}

std::vector<SkillField> SkillCondition_RemainHP::Fields() {
  return {MakeSkillField("hpRate", &SkillCondition_RemainHP::hpRate),
          MakeSkillField("compareType", &SkillCondition_RemainHP::compareType)};
}
void SkillCondition_RemainHP::Init(SkillLogicBase* skillLogic) {
  // The team is looked up once; an owner without a team leaves null, and the condition then fails.
  _target = skillLogic ? skillLogic->OwnerTeam() : nullptr;
  _hpRate = Common::PerTenThousand::GetRate(hpRate);
}
bool SkillCondition_RemainHP::CheckCondition() {
  // A MaxHP of 0 would make the ratio below a division by zero.
  if (!_target || _target->MaxHP() == 0.0f) return false;
  return Drovane::Utils::Compare(_target->HP() / _target->MaxHP(), compareType, _hpRate);
}
// Converts hpRate itself instead of reading _hpRate, so the text does not depend on Init having
// run.
std::string SkillCondition_RemainHP::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Condition_RemainHP", Common::PerTenThousand::GetRate(hpRate),
                                      SkillText::GetCompareName(compareType));
}

std::vector<SkillField> SkillCondition_Stat::Fields() {
  return {MakeSkillField("statType", &SkillCondition_Stat::statType),
          MakeSkillField("compareValue", &SkillCondition_Stat::compareValue),
          MakeSkillField("compareType", &SkillCondition_Stat::compareType)};
}
void SkillCondition_Stat::Init(SkillLogicBase* skillLogic) {
  // An owner that is no IStatOwner gives null here, which fails the check instead of comparing a
  // made-up 0.
  _statOwner = skillLogic ? dynamic_cast<IStatOwner*>(skillLogic->Owner()) : nullptr;
}
bool SkillCondition_Stat::CheckCondition() {
  if (!_statOwner) return false;
  // The cast drops the fraction before the comparison: a total of 99.9 is compared as 99.
  const int total = static_cast<int>(_statOwner->Stat(statType).TotalStat());
  return Drovane::Utils::Compare(total, compareType, compareValue);
}
std::string SkillCondition_Stat::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Condition_Stat", SkillText::GetStatName(statType), compareValue,
                                      SkillText::GetCompareName(compareType));
}

std::vector<SkillField> SkillCondition_Map::Fields() { return {MakeSkillField("mapID", &SkillCondition_Map::mapID)}; }
bool SkillCondition_Map::CheckCondition() { return BattleInfo::Instance().searchMapID == mapID; }
std::string SkillCondition_Map::GetSkillDescription() const {
  // Stays empty when the table or the row for mapID is absent; the description is still built,
  // without a name.
  std::string name;
  if (const Data::DataTable* tables = Data::DataTable::Instance())
    if (tables->searchMapTable)
      if (const Data::SearchMapData* map = tables->searchMapTable->GetData(mapID)) name = map->LocalizedName();
  return Localization::GetLocalString("SkillDesc/Condition_Map", name);
}

bool SkillCondition_MaxCombo::CheckCondition() {
  ComboManager* combo = ComboManager::Instance();
  return combo && combo->IsMaxCombo();
}

std::vector<SkillField> SkillCondition_RiderElementCount::Fields() {
  return {MakeSkillField("속성", &SkillCondition_RiderElementCount::속성),
          MakeSkillField("count", &SkillCondition_RiderElementCount::count),
          MakeSkillField("compareType", &SkillCondition_RiderElementCount::compareType)};
}
void SkillCondition_RiderElementCount::Init(SkillLogicBase*) {
  // The outcome is fixed here, so changing count or compareType after Init has no effect.
  _enoughRider = Drovane::Utils::Compare(0, compareType, count);
}
std::string SkillCondition_RiderElementCount::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Condition_RiderElementCount", SkillText::GetElementName(속성), count,
                                      SkillText::GetCompareName(compareType));
}

std::vector<SkillField> SkillCondition_ElementCountLimit::Fields() {
  return {MakeSkillField("count", &SkillCondition_ElementCountLimit::count),
          MakeSkillField("compareType", &SkillCondition_ElementCountLimit::compareType)};
}
std::string SkillCondition_ElementCountLimit::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Condition_ElementCountLimit", count,
                                      SkillText::GetCompareName(compareType));
}

}  // namespace VantrelPuzzle::Battle::Skill
