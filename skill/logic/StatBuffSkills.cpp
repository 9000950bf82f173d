/*
 * Turns skill data into stat buffs and damage-increase changers. SetOwner fixes the targets and
 * converts the integer rates to floats, so it has to come before any run. A run or a switch call
 * then places the buffs with the skill object itself as their key, and removal passes that same
 * object again. What ends a buff differs by class: a timer, a switch, a count of board matches or
 * an HP comparison, while the passive classes schedule no end. Descriptions are built apart from
 * this runtime state, from text parameters or the raw fields.
 */
#include "skill/logic/StatBuffSkills.h"

#include <cstdio>
#include <stdexcept>
#include <typeinfo>

#include "battle/BattleManager.h"
#include "battle/BattleTeamBase.h"
#include "battle/EnemyTeam.h"
#include "battle/PerTenThousand.h"
#include "battle/UserTeam.h"
#include "data/localization/Localization.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/core/TimerManager.h"
#include "framework/core/Utils.h"
#include "puzzle/PuzzleMatch.h"
#include "skill/SkillText.h"

namespace VantrelPuzzle::Battle::Skill {

namespace {

using Common::PerTenThousand;

// A missing battle counts as not playing, so callers need no null check of their own.
bool Playing() {
  BattleManager* battle = BattleManager::Instance();
  return battle && battle->State == BattleState::Playing;
}

// Label for log lines. A null target, or a stat owner that is not a team, fails the cast and gives
// "-".
std::string SideOf(IStatOwner* target) {
  auto* team = dynamic_cast<BattleTeamBase*>(target);
  if (!team) return "-";
  return team->IsEnemySide() ? "enemy" : "user";
}

// The buffer holds any finite float at the digit counts used here: the largest has 39 digits
// before the point, so with a sign, the point and 4 decimals it takes 45 characters. snprintf
// would cut anything longer instead of overrunning.
std::string Fixed(float value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
  return buffer;
}

// What an owner is, for the error of a stat reference it cannot give.
std::string OwnerText(const ISkillOwner* owner) {
  // typeid on the dereferenced pointer names the concrete class, not the interface; the null test
  // must come first because there is no object to inspect otherwise.
  return owner ? Engine::DynamicTypeName(typeid(*owner)) : std::string("null");
}

// A description's rate: the text when given, else the field.
float RateOf(const std::string& text, int32_t field) {
  // The text is parsed as a float while the field is an integer; both pass through GetRate, so
  // either source ends on the same scale.
  return PerTenThousand::GetRate(text.empty() ? static_cast<float>(field) : ParseSkillFloat(text));
}

}  // namespace

// ---- the changer base ----

std::vector<SkillField> SkillLogic_BaseStatChanger::Fields() {
  // Fields is static, so nothing dispatches it: each derived class has to call its parent's
  // version and append its own entries, or the inherited fields are lost from its list.
  return {MakeSkillField("해제가능", &SkillLogic_BaseStatChanger::해제가능)};
}

// Binding comes in two steps: the base class takes the owner first, then the target list is taken
// and kept. Later starts and ends walk this same stored list, so a buff is removed from the
// targets it was placed on.
void SkillLogic_BaseStatChanger::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  _skillTargets = _GetStatOwnerTargets();
}

// A point stat takes the number as a flat amount, so 1000 becomes 1000.0. Other stats read the
// same number as a rate and go through GetRate. Mixing the two up would change a buff's size by
// orders of magnitude.
float SkillLogic_BaseStatChanger::_ChangeToStatValue(StatOwnerStatType statType, int32_t statRate) {
  if (IsPointStat(statType)) return static_cast<float>(statRate);
  return PerTenThousand::GetRate(statRate);
}

// The cast yields null both for a null owner and for an owner without stats, so one check covers
// both; the error text tells them apart by printing "null" or the concrete type.
IStatOwner& SkillLogic_BaseStatChanger::_OwnerStats() const {
  ISkillOwner* owner = Owner();
  auto* stats = dynamic_cast<IStatOwner*>(owner);
  if (!stats) throw std::logic_error("IStatOwner가 아닌 ISkillOwner입니다. " + OwnerText(owner));
  return *stats;
}

// Reads the total at the moment of the call, so it must run after the buff is added for the log to
// show the resulting value.
void SkillLogic_BaseStatChanger::_LogBuff(IStatOwner* target, StatOwnerStatType statType) const {
  const StatData& stat = target->Stat(statType);
  _LogChange("buff " + SideOf(target) + " " + SkillEnumName(statType) + " " + Fixed(stat.TotalStat(), 2));
}

// ---- one stat ----

std::vector<SkillField> SkillLogic_StatBuffBase::Fields() {
  // The number given to MakeSkillField matches the place where GetSkillDescription reads that
  // value: changeRate has 0 and is read from param0. Subclasses continue with 1 and 2, and the two
  // sides must stay in step.
  auto f = SkillLogic_BaseStatChanger::Fields();
  f.push_back(MakeSkillField("statType", &SkillLogic_StatBuffBase::statType));
  f.push_back(MakeSkillField("referenceTarget", &SkillLogic_StatBuffBase::referenceTarget));
  f.push_back(MakeSkillField("changeRate", &SkillLogic_StatBuffBase::changeRate, 0));
  return f;
}

// statType and changeRate must hold their final values by now. The conversion happens once here,
// and changing either field afterwards does not update _changeRate.
void SkillLogic_StatBuffBase::SetOwner(ISkillOwner* owner) {
  SkillLogic_BaseStatChanger::SetOwner(owner);
  _changeRate = _ChangeToStatValue(statType, changeRate);
}

// Picks what the rate is measured against. Any reference other than the owner falls to the
// per-target form, which does not need the owner to have stats.
void SkillLogic_StatBuffBase::_BuffStart() {
  if (referenceTarget == StatValueReferenceTarget::주인)
    _BuffByOwner();
  else
    _BuffByTarget();
}

void SkillLogic_StatBuffBase::_BuffByTarget() {
  for (IStatOwner* target : _skillTargets) {
    target->AddStatBuff_Relative(statType, *this, _changeRate);
    _LogBuff(target, statType);
  }
}

// Every target gets the same reference value, whatever its own base is. _OwnerStats throws before
// the loop when the owner has no stats, so no target is left buffed by a failed start.
void SkillLogic_StatBuffBase::_BuffByOwner() {
  // The owner's base is read once per start.
  const float base = _OwnerStats().Stat(statType).BaseStat();
  for (IStatOwner* target : _skillTargets) {
    target->AddStatBuff_ReferenceValue(statType, *this, _changeRate, base);
    _LogBuff(target, statType);
  }
}

// Removal finds the buffs by stat type and this object, so statType must not change between start
// and end.
void SkillLogic_StatBuffBase::_BuffEnd() {
  for (IStatOwner* target : _skillTargets) target->RemoveStatBuff(statType, *this);
  _LogChange("buff end");
}

// ---- passive, active, switch ----

std::vector<SkillField> PassiveStatChange::Fields() { return SkillLogic_StatBuffBase::Fields(); }

// The sign of the rate selects the text key, and zero counts as an increase. Only the first
// parameter is used.
std::string PassiveStatChange::GetSkillDescription(const std::string& param0, const std::string&,
                                                   const std::string&) const {
  const float rate = RateOf(param0, changeRate);
  return Localization::GetLocalString(
      rate >= 0 ? "SkillDesc/SkillEffect_PassiveStatChange" : "SkillDesc/SkillEffect_PassiveStatChange_Decrease",
      SkillText::GetStatName(statType), rate);
}

std::vector<SkillField> ActiveStatChange::Fields() {
  auto f = SkillLogic_StatBuffBase::Fields();
  f.push_back(MakeSkillField("duration", &ActiveStatChange::duration, 1));
  return f;
}

// Running again while a timer is pending restarts the full duration. With a duration of 5, a
// second run 3 seconds after the first moves the end to 8 seconds after the first start.
void ActiveStatChange::_Run(SkillTriggerBase*) {
  _BuffStart();
  Drovane::TimerManager* timers = Drovane::TimerManager::Instance();
  if (!timers) return;
  // The pending timer has to go before its handle is overwritten; left alive, it would end the
  // renewed buff at the old time.
  if (_timer) timers->Despawn(_timer);
  _timer = timers->Spawn(duration, [this] { _OnTimeEnd(); });
}

// The handle is cleared before the buff is removed, so Active() already reports false while
// _BuffEnd runs.
void ActiveStatChange::_OnTimeEnd() {
  _timer = {};
  _BuffEnd();
}

// The timer callback holds a raw this pointer, so a pending timer must be despawned before the
// object goes away. The handle is cleared even when no timer manager is left.
void ActiveStatChange::OnDestroy() {
  if (_timer)
    if (auto* timers = Drovane::TimerManager::TryInstance()) timers->Despawn(_timer);
  _timer = {};
  SkillLogic_StatBuffBase::OnDestroy();
}

// param0 decides the source for both values. If it is empty, the fields are used and param1 is
// ignored; if it is given without param1, the time shown is 0 and not the duration field.
std::string ActiveStatChange::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                  const std::string&) const {
  float rate = PerTenThousand::GetRate(changeRate);
  float seconds = duration;
  if (!param0.empty()) {
    rate = PerTenThousand::GetRate(ParseSkillFloat(param0));
    seconds = param1.empty() ? 0.0f : ParseSkillFloat(param1);
  }
  return Localization::GetLocalString(
      rate >= 0 ? "SkillDesc/SkillEffect_ActiveStatChange" : "SkillDesc/SkillEffect_ActiveStatChange_Decrease", seconds,
      SkillText::GetStatName(statType), rate);
}

std::vector<SkillField> SwitchStatChange::Fields() { return SkillLogic_StatBuffBase::Fields(); }

// A repeated call returns early, so a switch that reports the same state twice does not place or
// log the buff twice.
void SwitchStatChange::TurnOn() {
  if (SwitchState == SwitchSkillState::TurnOn) return;
  SwitchState = SwitchSkillState::TurnOn;
  _LogChange("skill " + SideName() + " " + SkillName + " " + ClassName + " SkillTrigger_MaxComboSwitch on");
  _BuffStart();
}

// Mirror of TurnOn: the state check lets _BuffEnd run once for each change to off.
void SwitchStatChange::TurnOff() {
  if (SwitchState == SwitchSkillState::TurnOff) return;
  SwitchState = SwitchSkillState::TurnOff;
  _LogChange("skill " + SideName() + " " + SkillName + " " + ClassName + " SkillTrigger_MaxComboSwitch off");
  _BuffEnd();
}

// A switch effect has no single moment of firing. An ordinary trigger that lands here places no
// buff and only logs that a switch trigger must be connected.
void SwitchStatChange::_Run(SkillTriggerBase*) {
  Engine::Log::Error("SwitchStatChange는 스위치 형태의 스킬 효과 입니다. 스위치용 트리거를 연결해 주세요");
}

std::string SwitchStatChange::GetSkillDescription(const std::string& param0, const std::string&,
                                                  const std::string&) const {
  const float rate = RateOf(param0, changeRate);
  return Localization::GetLocalString(
      rate >= 0 ? "SkillDesc/SkillEffect_SwitchStatChange" : "SkillDesc/SkillEffect_SwitchStatChange_Decrease",
      SkillText::GetStatName(statType), rate);
}

// ---- match-counted ----

std::vector<SkillField> SkillLogic_StatBuffMatchBase::Fields() { return SkillLogic_StatBuffBase::Fields(); }

// Registers for block matches at binding, not at the first run, so the handler also fires while no
// buff is counting; _currentMatch sorts that out. Bind once per object: another call would
// register a second handler and overwrite the token needed to remove the first.
void SkillLogic_StatBuffMatchBase::SetOwner(ISkillOwner* owner) {
  SkillLogic_StatBuffBase::SetOwner(owner);
  SkillTriggerEventListener* listener = SkillTriggerEventListener::Instance();
  // Without a listener the match count could never advance and the buff would not end, so binding
  // fails loudly instead.
  if (!listener) throw Engine::Error("skill: " + SkillName + " bound without a skill event listener");
  _listener = listener;
  _matchToken = listener->RegistHandler(SkillTriggerEventType::BlockMatch,
                                        [this](const std::any& skillParam) { _OnHandleAction(skillParam); });
}

// The registered handler captures this, so it has to be unregistered before the object goes. The
// listener may already be gone, in which case there is nothing to unregister from.
void SkillLogic_StatBuffMatchBase::OnDestroy() {
  if (auto* listener = _listener.Get()) listener->UnregistHandler(SkillTriggerEventType::BlockMatch, _matchToken);
  _listener = nullptr;
  SkillLogic_StatBuffBase::OnDestroy();
}

// Resets the count to 0, which both marks the buff as active and gives a rerun its full number of
// matches again.
void SkillLogic_StatBuffMatchBase::_Run(SkillTriggerBase*) {
  _currentMatch = 0;
  _BuffStart();
}

// Counts one match per event. With a MatchDuration of 3 the count goes 0, 1, 2, 3 and the third
// match ends the buff. A duration of 0 or less still lasts until the first match after the start,
// since the test comes after the increment.
void SkillLogic_StatBuffMatchBase::_OnHandleAction(const std::any& skillParam) {
  // any_cast needs the exact stored type, so the event must carry a PuzzleMatch pointer. The
  // pointer is checked but its contents are not used, which is why every match counts alike.
  const auto* match = std::any_cast<Puzzle::PuzzleMatch*>(&skillParam);
  if (!match || !*match)
    throw std::logic_error("SkillLogic_StatBuffMatchBase skillParam에 PuzzleMatch가 아닌 타입이 들어 왔습니다.");
  // -1 means no buff is counting; without this test, matches before the first run or after the end
  // would call _BuffEnd needlessly.
  if (_currentMatch < 0) return;
  if (++_currentMatch >= MatchDuration()) {
    _currentMatch = -1;
    _BuffEnd();
  }
}

std::vector<SkillField> ActiveStatChangeByMatch::Fields() {
  auto f = SkillLogic_StatBuffMatchBase::Fields();
  f.push_back(MakeSkillField("matchDuration", &ActiveStatChangeByMatch::matchDuration, 1));
  return f;
}

// As with the timed version, param0 switches both values to text: an empty param1 then shows 0
// matches rather than the matchDuration field.
std::string ActiveStatChangeByMatch::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                         const std::string&) const {
  float rate = PerTenThousand::GetRate(changeRate);
  int32_t count = matchDuration;
  if (!param0.empty()) {
    rate = PerTenThousand::GetRate(ParseSkillFloat(param0));
    count = param1.empty() ? 0 : static_cast<int32_t>(ParseSkillInteger(param1, INT32_MIN, INT32_MAX));
  }
  return Localization::GetLocalString(rate >= 0 ? "SkillDesc/SkillEffect_ActiveStatChangeByMatch"
                                                : "SkillDesc/SkillEffect_ActiveStatChangeByMatch_Decrease",
                                      count, SkillText::GetStatName(statType), rate);
}

// Three numbered values here: changeRate keeps 0 from the base list, changeRate2 takes 1, and
// matchDuration moves to 2, where the one-stat version has it at 1.
std::vector<SkillField> ActiveStatChangeByMatch2::Fields() {
  auto f = SkillLogic_StatBuffMatchBase::Fields();
  f.push_back(MakeSkillField("statType2", &ActiveStatChangeByMatch2::statType2));
  f.push_back(MakeSkillField("referenceTarget2", &ActiveStatChangeByMatch2::referenceTarget2));
  f.push_back(MakeSkillField("changeRate2", &ActiveStatChangeByMatch2::changeRate2, 1));
  f.push_back(MakeSkillField("matchDuration", &ActiveStatChangeByMatch2::matchDuration, 2));
  return f;
}

// The base class converts the first rate. The second is converted by its own stat type, so one may
// be flat points while the other is a rate.
void ActiveStatChangeByMatch2::SetOwner(ISkillOwner* owner) {
  SkillLogic_StatBuffMatchBase::SetOwner(owner);
  _changeRate2 = _ChangeToStatValue(statType2, changeRate2);
}

// Replaces the one-stat start and is reached from the inherited _Run. The cast may give null;
// ApplyTwoStats rejects that only when a reference really needs the owner's stats.
void ActiveStatChangeByMatch2::_BuffStart() {
  ApplyTwoStats(*this, dynamic_cast<IStatOwner*>(Owner()), _skillTargets, statType, _changeRate, referenceTarget,
                statType2, _changeRate2, referenceTarget2);
}

// Both stats have to be taken off here, because the inherited version knows only statType and
// would leave the second buff in place.
void ActiveStatChangeByMatch2::_BuffEnd() {
  for (IStatOwner* target : _skillTargets) {
    target->RemoveStatBuff(statType, *this);
    target->RemoveStatBuff(statType2, *this);
  }
  _LogChange("buff end");
}

namespace {
// Builds the text key from the signs of both rates. Rates of 0.2 and -0.1 add "_I_D", two
// negatives add "_D_D", and two that are zero or above leave the key bare. The returned pointer
// refers into out, so the caller's string must outlive its use and stay unchanged.
const char* TwoKey(const char* base, float a, float b, std::string& out) {
  out = base;
  if (a >= 0 && b < 0) out += "_I_D";
  if (a < 0 && b >= 0) out += "_D_I";
  if (a < 0 && b < 0) out += "_D_D";
  return out.c_str();
}
}  // namespace

// A given param0 replaces all three values: a missing param1 shows a second rate of 0 and a
// missing param2 shows 0 matches.
std::string ActiveStatChangeByMatch2::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                          const std::string& param2) const {
  float a = PerTenThousand::GetRate(changeRate);
  float b = PerTenThousand::GetRate(changeRate2);
  int32_t count = matchDuration;
  if (!param0.empty()) {
    a = PerTenThousand::GetRate(ParseSkillFloat(param0));
    b = param1.empty() ? 0.0f : PerTenThousand::GetRate(ParseSkillFloat(param1));
    count = param2.empty() ? 0 : static_cast<int32_t>(ParseSkillInteger(param2, INT32_MIN, INT32_MAX));
  }
  std::string key;
  return Localization::GetLocalString(TwoKey("SkillDesc/SkillEffect_ActiveStatChangeByMatch2", a, b, key), count,
                                      SkillText::GetStatName(statType), a, SkillText::GetStatName(statType2), b);
}

// ---- two stats for good ----

void ApplyTwoStats(SkillLogic_BaseStatChanger& changer, IStatOwner* ownerStats, const PooledList<IStatOwner*>& targets,
                   StatOwnerStatType a, float rateA, StatValueReferenceTarget refA, StatOwnerStatType b, float rateB,
                   StatValueReferenceTarget refB) {
  const bool byOwnerA = refA == StatValueReferenceTarget::주인;
  // At most one of the two flags is true, so the single base value below is enough for both stats.
  const bool byOwnerB = !byOwnerA && refB == StatValueReferenceTarget::주인;
  // Checked before the loop, so a wrong owner throws without leaving some targets buffed and
  // others not.
  if ((byOwnerA || byOwnerB) && !ownerStats)
    throw std::logic_error("IStatOwner가 아닌 ISkillOwner입니다. " + OwnerText(changer.Owner()));
  const float base = byOwnerA ? ownerStats->Stat(a).BaseStat() : byOwnerB ? ownerStats->Stat(b).BaseStat() : 0.0f;
  for (IStatOwner* target : targets) {
    if (byOwnerA)
      target->AddStatBuff_ReferenceValue(a, changer, rateA, base);
    else
      target->AddStatBuff_Relative(a, changer, rateA);
    if (byOwnerB)
      target->AddStatBuff_ReferenceValue(b, changer, rateB, base);
    else
      target->AddStatBuff_Relative(b, changer, rateB);
  }
}

std::vector<SkillField> PassiveStatChange2::Fields() {
  auto f = SkillLogic_BaseStatChanger::Fields();
  f.push_back(MakeSkillField("이로운효과", &PassiveStatChange2::이로운효과));
  f.push_back(MakeSkillField("statType1", &PassiveStatChange2::statType1));
  f.push_back(MakeSkillField("referenceTarget1", &PassiveStatChange2::referenceTarget1));
  f.push_back(MakeSkillField("changeRate1", &PassiveStatChange2::changeRate1, 0));
  f.push_back(MakeSkillField("statType2", &PassiveStatChange2::statType2));
  f.push_back(MakeSkillField("referenceTarget2", &PassiveStatChange2::referenceTarget2));
  f.push_back(MakeSkillField("changeRate2", &PassiveStatChange2::changeRate2, 1));
  return f;
}

// Each rate is converted by its own stat type, since a point stat and a rate stat can be paired in
// one skill.
void PassiveStatChange2::SetOwner(ISkillOwner* owner) {
  SkillLogic_BaseStatChanger::SetOwner(owner);
  _changeRate1 = _ChangeToStatValue(statType1, changeRate1);
  _changeRate2 = _ChangeToStatValue(statType2, changeRate2);
}

// Both stats are placed on all targets before any logging, so the logged totals include both. When
// the two types are equal the total is logged once.
void PassiveStatChange2::_Run(SkillTriggerBase*) {
  ApplyTwoStats(*this, dynamic_cast<IStatOwner*>(Owner()), _skillTargets, statType1, _changeRate1, referenceTarget1,
                statType2, _changeRate2, referenceTarget2);
  for (IStatOwner* target : _skillTargets) {
    _LogBuff(target, statType1);
    if (statType2 != statType1) _LogBuff(target, statType2);
  }
}

// Text replaces the fields only when both parameters are given; a lone param0 is ignored, unlike
// in ActiveStatChangeByMatch2.
std::string PassiveStatChange2::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                    const std::string&) const {
  float a = PerTenThousand::GetRate(changeRate1);
  float b = PerTenThousand::GetRate(changeRate2);
  if (!param0.empty() && !param1.empty()) {
    a = PerTenThousand::GetRate(ParseSkillFloat(param0));
    b = PerTenThousand::GetRate(ParseSkillFloat(param1));
  }
  std::string key;
  return Localization::GetLocalString(TwoKey("SkillDesc/SkillEffect_PassiveStatChange2", a, b, key),
                                      SkillText::GetStatName(statType1), a, SkillText::GetStatName(statType2), b);
}

// ---- damage increase ----

std::vector<SkillField> IncreaseDamage::Fields() {
  // The list starts fresh because this class does not derive from SkillLogic_BaseStatChanger, so
  // its removable flag is a separate member that needs its own entry.
  return {MakeSkillField("해제가능", &IncreaseDamage::해제가능),
          MakeSkillField("increateRate", &IncreaseDamage::increateRate, 0)};
}

// Takes the targets itself for the same reason. The rate always goes through GetRate, as damage
// increase has no flat point form here.
void IncreaseDamage::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  _skillTargets = _GetStatOwnerTargets();
  _increaseRate = PerTenThousand::GetRate(increateRate);
}

// Adds to the target's separate DamageIncrease stat, not to one chosen by a stat type, with this
// object as the changer's key.
void IncreaseDamage::_Run(SkillTriggerBase*) {
  for (IStatOwner* target : _skillTargets) {
    target->DamageIncrease().AddChanger(*this, _increaseRate);
    _LogChange("buff " + SideOf(target) + " DamageIncrease " + Fixed(target->DamageIncrease().TotalStat(), 4));
  }
}

std::string IncreaseDamage::GetSkillDescription(const std::string& param0, const std::string&,
                                                const std::string&) const {
  // The text is read as an integer here, where the stat buffs accept a float.
  const float rate = PerTenThousand::GetRate(
      param0.empty() ? increateRate : static_cast<int32_t>(ParseSkillInteger(param0, INT32_MIN, INT32_MAX)));
  return Localization::GetLocalString(
      rate >= 0 ? "SkillDesc/SkillEffect_IncreaseDamage" : "SkillDesc/SkillEffect_IncreaseDamage_Decrease", rate);
}

std::vector<SkillField> IncreaseDamageByHP::Fields() {
  auto f = IncreaseDamage::Fields();
  f.push_back(MakeSkillField("hpRate", &IncreaseDamageByHP::hpRate, 1));
  f.push_back(MakeSkillField("compareType", &IncreaseDamageByHP::compareType));
  return f;
}

// Subscribes to HP changes of the owner's team. An owner without a team is allowed: there is no
// subscription, and _Run returns early.
void IncreaseDamageByHP::SetOwner(ISkillOwner* owner) {
  IncreaseDamage::SetOwner(owner);
  _hpTeam = OwnerTeam();
  if (_hpTeam) {
    // The callback holds a weak reference beside this. It tests that first, so a callback that
    // outlives the skill returns without touching the freed object.
    std::weak_ptr<int> alive = _alive;
    _hpToken = _hpTeam->OnHPChanged.Add([this, alive] {
      if (!alive.expired()) _OnTakeDamage();
    });
  }
  _hpRate = PerTenThousand::GetRate(hpRate);
}

// _hpTeam is a raw pointer and may refer to a team already destroyed, so it is only compared with
// the battle's two teams and is dereferenced after a match. If the team cannot be reached,
// resetting _alive still silences the callback.
void IncreaseDamageByHP::OnDestroy() {
  BattleManager* battle = BattleManager::Instance();
  // Only a team the battle still holds can be reached.
  if (_hpTeam && battle &&
      (static_cast<BattleTeamBase*>(battle->userTeam.get()) == _hpTeam ||
       static_cast<BattleTeamBase*>(battle->enemyTeam.get()) == _hpTeam))
    _hpTeam->OnHPChanged.Remove(_hpToken);
  _hpTeam = nullptr;
  _alive.reset();
  IncreaseDamage::OnDestroy();
}

// HP also changes outside play, and those changes are ignored. The null argument is fine because
// _Run does not use its trigger.
void IncreaseDamageByHP::_OnTakeDamage() {
  if (Playing()) _Run(nullptr);
}

// Evaluates the condition anew each time, whether called by a trigger or by an HP change, and adds
// or removes the changer to match. HP of 450 out of 500 gives a ratio of 0.9, which is compared
// with _hpRate.
void IncreaseDamageByHP::_Run(SkillTriggerBase*) {
  BattleTeamBase* team = OwnerTeam();
  // A maximum of 0 would divide by zero; returning leaves the targets as they were.
  if (!team || team->MaxHP() == 0.0f) return;
  const float ratio = team->HP() / team->MaxHP();
  const bool holds = Drovane::Utils::Compare(ratio, compareType, _hpRate);
  for (IStatOwner* target : _skillTargets) {
    StatData& stat = target->DamageIncrease();
    const float before = stat.TotalStat();
    if (holds)
      stat.AddChanger(*this, _increaseRate);
    else
      stat.RemoveChanger(*this);
    // This runs on each HP change during play, so a line is logged only when the total really
    // moved.
    if (stat.TotalStat() != before)
      _LogChange("buff " + SideOf(target) + " DamageIncrease " + Fixed(stat.TotalStat(), 4));
  }
}

// Both parameters are needed to replace the fields. They arrive as increase, then threshold, but
// the text takes the threshold first and the increase last.
std::string IncreaseDamageByHP::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                    const std::string&) const {
  int32_t increase = increateRate;
  int32_t threshold = hpRate;
  if (!param0.empty() && !param1.empty()) {
    increase = static_cast<int32_t>(ParseSkillInteger(param0, INT32_MIN, INT32_MAX));
    threshold = static_cast<int32_t>(ParseSkillInteger(param1, INT32_MIN, INT32_MAX));
  }
  return Localization::GetLocalString(
      increase >= 0 ? "SkillDesc/SkillEffect_IncreaseDamageByHP" : "SkillDesc/SkillEffect_IncreaseDamageByHP_Decrease",
      PerTenThousand::GetRate(threshold), SkillText::GetCompareName(compareType), PerTenThousand::GetRate(increase));
}

}  // namespace VantrelPuzzle::Battle::Skill
