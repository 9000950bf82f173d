/*
 * Implements the concrete skill triggers: each one receives the events of its type, unpacks the
 * std::any payload, applies its own filter and ends in _Run, which starts the logic if the battle
 * is playing. Attack, damage and HP triggers compare the event with the team that owns the logic.
 * Block match triggers share one entry point that checks the payload and records the location
 * before a derived filter looks at the groups. Triggers that offer a location or damage store it
 * before _Run, since the logic is handed the trigger and not the event.
 */
#include "skill/SkillTriggers.h"

#include <stdexcept>

#include "battle/AttackInfo.h"
#include "battle/BattleManager.h"
#include "battle/BattleTeamBase.h"
#include "data/localization/Localization.h"
#include "framework/core/TimerManager.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleMatch.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillText.h"

namespace VantrelPuzzle::Battle::Skill {

namespace {

// Without a logic there is no owner, and the triggers that compare teams then ignore the event.
BattleTeamBase* OwnerTeamOf(const SkillLogicBase* logic) { return logic ? logic->OwnerTeam() : nullptr; }

template <typename T>
T* ParamAs(const std::any& skillParam) {
  // The pointer form of any_cast gives null on a type mismatch where the reference form would
  // throw. The match is exact: a payload stored as a const or derived pointer is not found. A
  // stored null pointer also comes out as null, so callers treat both cases alike.
  if (const auto* p = std::any_cast<T*>(&skillParam)) return *p;
  return nullptr;
}

bool GroupHasColour(const Puzzle::PuzzleMatchGroup& group, CharacterElementType element) {
  // ALL is tested first because ElementToBlockType turns it into None, which would reject every
  // coloured group.
  return element == CharacterElementType::ALL || group.blockType == ElementToBlockType(element);
}

}  // namespace

// GameStart
std::string SkillTrigger_GameStart::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_GameStart");
}

// Time
std::vector<SkillField> SkillTrigger_Time::Fields() { return {MakeSkillField("seconds", &SkillTrigger_Time::seconds)}; }
std::string SkillTrigger_Time::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_Time", seconds);
}
// The event only starts the delay. The playing check in _Run is made when the timer fires, so a
// delay that ends outside play does nothing.
void SkillTrigger_Time::_OnTriggerInvoke(const std::any&) {
  _ready = true;
  _timer = Drovane::TimerManager::Instance()->SpawnTimerPerSec(seconds, [this] {
    // Handle and flag are cleared before the logic runs, so Pending is already false for it, and
    // if the logic destroys this part, OnDestroy does not despawn a timer that has fired.
    _timer = {};
    _ready = false;
    _Run();
  });
}
void SkillTrigger_Time::OnDestroy() {
  // The pending callback holds this, so it has to be removed before the part goes. TryInstance may
  // give null here, in which case there is nothing to despawn from.
  if (_ready)
    if (auto* timers = Drovane::TimerManager::TryInstance()) timers->Despawn(_timer);
  _timer = {};
  _ready = false;
  // The base call removes the event registration; without it the listener would keep a handler
  // that points to a destroyed part.
  SkillTriggerBase::OnDestroy();
}

// Attack
std::string SkillTrigger_Attack::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_Attack");
}
void SkillTrigger_Attack::_OnTriggerInvoke(const std::any& skillParam) {
  AttackInfo* info = ParamAs<AttackInfo>(skillParam);
  // A wrong payload is treated as a programming error. The exception leaves through TriggerEvent,
  // so handlers later in the list miss this event.
  if (!info) throw std::invalid_argument("SkillTrigger_Attack에 SkillTriggerEvent_Attack가 없습니다.");
  BattleTeamBase* team = OwnerTeamOf(_SkillLogic);
  // The team is converted to its IAttackable part before the comparison, since with several base
  // classes that address can differ from the team's own.
  if (team && info->attacker == static_cast<IAttackable*>(team)) _Run();
}

// TakeDamage
std::string SkillTrigger_TakeDamage::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_TakeDamage");
}
void SkillTrigger_TakeDamage::_OnTriggerInvoke(const std::any& skillParam) {
  AttackResult* result = ParamAs<AttackResult>(skillParam);
  if (!result) throw std::invalid_argument(std::string(SkillClassName()) + ": the parameter is not an AttackResult");
  BattleTeamBase* team = OwnerTeamOf(_SkillLogic);
  // Only damage to the owner's team counts, and _Accepts is asked last, once the target fits.
  if (team && result->target == static_cast<IHitable*>(team) && _Accepts(*result)) _Run();
}

std::vector<SkillField> SkillTrigger_TakeDamageElement::Fields() {
  return {MakeSkillField("속성", &SkillTrigger_TakeDamageElement::속성)};
}
std::string SkillTrigger_TakeDamageElement::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_TakeDamageElement", SkillText::GetElementName(속성));
}
// Plain equality: ALL is no wildcard here, unlike in the block match triggers.
bool SkillTrigger_TakeDamageElement::_Accepts(const AttackResult& result) const { return result.elementType == 속성; }

// HP
std::string SkillTrigger_HP::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_HP");
}
void SkillTrigger_HP::_OnTriggerInvoke(const std::any& skillParam) {
  BattleTeamBase* changed = ParamAs<BattleTeamBase>(skillParam);
  BattleTeamBase* team = OwnerTeamOf(_SkillLogic);
  // The payload is the team whose HP changed. A payload of another type becomes null and is
  // ignored, where the attack and damage triggers throw.
  if (changed && team && changed == team) _Run();
}

// Combo
std::string SkillTrigger_MaxCombo::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_MaxCombo");
}
void SkillTrigger_MaxCombo::_OnTriggerInvoke(const std::any& skillParam) {
  // The flag is stored by value, so ParamAs, which looks for pointers, does not fit. Only true
  // runs the logic; false or another payload type does nothing.
  const bool* on = std::any_cast<bool>(&skillParam);
  if (on && *on) _Run();
}
std::string SkillTrigger_MaxComboContinous::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_MaxComboContinous");
}

void SkillTrigger_SwitchBase::_OnTriggerInvoke(const std::any& skillParam) {
  // Asks the logic object itself whether it also implements the switch interface. A null logic
  // gives null as well and falls through to _Run, which ignores it. The switch path does not go
  // through _Run, so its playing check does not apply there.
  if (auto* switchSkill = dynamic_cast<ISwitchTypeSkill*>(_SkillLogic)) {
    _OnTriggerSwitchTypeSkill(switchSkill, skillParam);
    return;
  }
  _Run();
}
std::string SkillTrigger_MaxComboSwitch::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_MaxCombo");
}
void SkillTrigger_MaxComboSwitch::_OnTriggerSwitchTypeSkill(ISwitchTypeSkill* switchTypeSkill,
                                                            const std::any& skillParam) {
  const bool* on = std::any_cast<bool>(&skillParam);
  if (!on) return;
  // The flag is passed on without a look at SwitchState, so two events with true in a row call
  // TurnOn twice.
  if (*on)
    switchTypeSkill->TurnOn();
  else
    switchTypeSkill->TurnOff();
}

std::string SkillTrigger_SpecialBlockLink::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_SpecialBlockLink");
}

// Special and stack blocks
std::vector<SkillField> SkillTrigger_UseSpecialBlock::Fields() {
  return {MakeSkillField("특수블럭", &SkillTrigger_UseSpecialBlock::특수블럭)};
}
std::string SkillTrigger_UseSpecialBlock::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_UseSpecialBlock", SkillText::GetSpecialBlockName(특수블럭));
}
void SkillTrigger_UseSpecialBlock::_OnTriggerInvoke(const std::any& skillParam) {
  Puzzle::PuzzleBlock* block = ParamAs<Puzzle::PuzzleBlock>(skillParam);
  if (!block) return;
  // Stored before the type filter, so Location follows every used special block, including those
  // that do not run the logic.
  Location = block->Square;
  // None in the field accepts any block; another value must equal the block's type.
  if (특수블럭 == PuzzleSpecialBlockType::None || 특수블럭 == block->SpecialBlockType()) _Run();
}

std::vector<SkillField> SkillTrigger_UseStackBlock::Fields() {
  return {MakeSkillField("grade", &SkillTrigger_UseStackBlock::grade)};
}
std::string SkillTrigger_UseStackBlock::GetSkillDescription() const {
  // Below 1 means "any grade", as in the filter of _OnTriggerInvoke, so the text without a number
  // is used.
  if (grade < 1) return Localization::GetLocalString("SkillDesc/Trigger_UseStackBlock");
  return Localization::GetLocalString("SkillDesc/Trigger_UseStackBlock_Grade", grade);
}
void SkillTrigger_UseStackBlock::_OnTriggerInvoke(const std::any& skillParam) {
  EventParam_StackBlockUse* record = ParamAs<EventParam_StackBlockUse>(skillParam);
  if (!record) return;
  // With grade 2, a record of grade 3 ends here and leaves Location and LastDamage at the last
  // accepted event; with grade 0 every record passes.
  if (grade >= 1 && grade != record->stackBlockGrade) return;
  Location = record->square;
  LastDamage = record->damage;
  _Run();
}

// Block matches
void SkillTrigger_BlockMatchBase::_OnTriggerInvoke(const std::any& skillParam) {
  Puzzle::PuzzleMatch* match = ParamAs<Puzzle::PuzzleMatch>(skillParam);
  if (!match) throw std::logic_error("SkillTrigger_BlockMatch skillParam에 PuzzleMatch가 아닌 타입이 들어 왔습니다.");
  // Matches not made under user control stop here, so they neither move Location nor advance a
  // match count.
  if (!match->IsUserControll) return;
  // Takes the square of the first group, even if a derived filter later accepts another one. With
  // no group, Location keeps its earlier value.
  if (!match->matchingGroups.empty() && match->matchingGroups.front())
    Location = match->matchingGroups.front()->mainSquare;
  _OnBlockMatch(*match);
}

std::vector<SkillField> SkillTrigger_BlockMatchCount::Fields() {
  return {MakeSkillField("count", &SkillTrigger_BlockMatchCount::count)};
}
std::string SkillTrigger_BlockMatchCount::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_BlockMatchCount", count);
}
void SkillTrigger_BlockMatchCount::_OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) {
  if (!_Counts(puzzleMatch)) return;
  // With count 3, the first two counted matches leave _currentCount at 1 and 2; the third reaches
  // 3, resets it to 0 and runs the logic.
  if (++_currentCount != count) return;
  // Reset first: a count reached outside play is lost.
  _currentCount = 0;
  _Run();
}

std::vector<SkillField> SkillTrigger_BlockMatchCountType::Fields() {
  // Starts from the inherited list, because this static Fields hides the base one; without the
  // call, count could not be set from a template.
  auto f = SkillTrigger_BlockMatchCount::Fields();
  f.push_back(MakeSkillField("속성", &SkillTrigger_BlockMatchCountType::속성));
  return f;
}
std::string SkillTrigger_BlockMatchCountType::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_BlockMatchCountType", SkillText::GetElementName(속성), count);
}
bool SkillTrigger_BlockMatchCountType::_Counts(const Puzzle::PuzzleMatch& puzzleMatch) const {
  // ALL counts the match without looking at its groups, even if it has none.
  if (속성 == CharacterElementType::ALL) return true;
  // One fitting group is enough, and a match with several still counts once.
  for (const auto& group : puzzleMatch.matchingGroups)
    if (group && !group->isEmpty && GroupHasColour(*group, 속성)) return true;
  return false;
}

std::vector<SkillField> SkillTrigger_BlockMatchGrade::Fields() {
  return {MakeSkillField("세부등급", &SkillTrigger_BlockMatchGrade::세부등급)};
}
std::string SkillTrigger_BlockMatchGrade::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_BlockMatchGrade", SkillText::GetMatchGradeName(세부등급));
}
void SkillTrigger_BlockMatchGrade::_OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) {
  for (const auto& group : puzzleMatch.matchingGroups) {
    // Null and empty groups are skipped before _GroupFits, which derived triggers replace to add a
    // colour test.
    if (group && !group->isEmpty && _GroupFits(group->grade, group->blockType)) {
      _Run();
      // Stops at the first fit, so a match with two fitting groups runs the logic once.
      return;
    }
  }
}

std::vector<SkillField> SkillTrigger_BlockMatchTypeGrade::Fields() {
  auto f = SkillTrigger_BlockMatchGrade::Fields();
  f.push_back(MakeSkillField("속성", &SkillTrigger_BlockMatchTypeGrade::속성));
  return f;
}
std::string SkillTrigger_BlockMatchTypeGrade::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_BlockMatchTypeGrade", SkillText::GetElementName(속성),
                                      SkillText::GetMatchGradeName(세부등급));
}
bool SkillTrigger_BlockMatchTypeGrade::_GroupFits(MatchGrade grade, Puzzle::PuzzleBlockType blockType) const {
  // Grade and colour must fit in the same group. With Match4H and Fire, a red Match4H group fits;
  // a red Match4V group beside a blue Match4H group does not.
  return grade == 세부등급 && (속성 == CharacterElementType::ALL || blockType == ElementToBlockType(속성));
}

std::vector<SkillField> SkillTrigger_BlockMatchGradeSimple::Fields() {
  return {MakeSkillField("등급", &SkillTrigger_BlockMatchGradeSimple::등급)};
}
std::string SkillTrigger_BlockMatchGradeSimple::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_BlockMatchGradeSimple",
                                      SkillText::GetMatchGradeSimpleName(등급));
}
// The same walk as for detailed grades: the first fitting group runs the logic and ends the
// search.
void SkillTrigger_BlockMatchGradeSimple::_OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) {
  for (const auto& group : puzzleMatch.matchingGroups) {
    if (group && !group->isEmpty && _GroupFits(group->grade, group->blockType)) {
      _Run();
      return;
    }
  }
}

std::vector<SkillField> SkillTrigger_BlockMatchTypeGradeSimple::Fields() {
  // Keeps 등급 from the base list and adds the element after it.
  auto f = SkillTrigger_BlockMatchGradeSimple::Fields();
  f.push_back(MakeSkillField("속성", &SkillTrigger_BlockMatchTypeGradeSimple::속성));
  return f;
}
std::string SkillTrigger_BlockMatchTypeGradeSimple::GetSkillDescription() const {
  // The simple form shares the grade form's text.
  return Localization::GetLocalString("SkillDesc/Trigger_BlockMatchTypeGrade", SkillText::GetElementName(속성),
                                      SkillText::GetMatchGradeSimpleName(등급));
}
bool SkillTrigger_BlockMatchTypeGradeSimple::_GroupFits(MatchGrade grade, Puzzle::PuzzleBlockType blockType) const {
  // With Match4 and Ice, a blue Rect group fits, since ToSimpleGrade turns Rect into Match4; a
  // blue Match5 group does not.
  return ToSimpleGrade(grade) == 등급 && (속성 == CharacterElementType::ALL || blockType == ElementToBlockType(속성));
}

std::vector<SkillField> SkillTrigger_BlockMatchType::Fields() {
  return {MakeSkillField("속성", &SkillTrigger_BlockMatchType::속성)};
}
std::string SkillTrigger_BlockMatchType::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Trigger_BlockMatchType", SkillText::GetElementName(속성));
}
void SkillTrigger_BlockMatchType::_OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) {
  for (const auto& group : puzzleMatch.matchingGroups) {
    // Looks at the colour alone, so the grade of the group plays no part.
    if (group && !group->isEmpty && GroupHasColour(*group, 속성)) {
      _Run();
      return;
    }
  }
}

}  // namespace VantrelPuzzle::Battle::Skill
