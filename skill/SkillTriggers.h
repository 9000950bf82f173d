/*
 * Declares the trigger parts a skill object can carry, each bound to one event type through
 * _GetTriggerEventType and to its template values through a static Fields list. The listener calls
 * _OnTriggerInvoke, which a trigger overrides to filter the payload before _Run. Families add a
 * second hook for their variants: _Accepts for damage, _OnBlockMatch for matches, and _Counts or
 * _GroupFits below that. A variant with its own field must provide its own Fields, since static
 * functions hide and do not override.
 */
#pragma once
#include <any>
#include <string>
#include <vector>

#include "framework/core/BaseTimer.h"
#include "skill/SkillEnums.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleMatch;
}

namespace VantrelPuzzle::Battle {
class AttackResult;
}

namespace VantrelPuzzle::Battle::Skill {

using Puzzle::MatchGrade;
using Puzzle::PuzzleSpecialBlockType;

// Needs no event type or handler of its own: the base defaults are GameStart and an unconditional
// _Run.
class SkillTrigger_GameStart : public SkillTriggerBase {
 public:
  SKILL_PART(SkillTrigger_GameStart)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;
  bool IsGameStartTrigger() const override { return true; }
};

// Waits for a delay after GameStart and then runs once for that event. It leaves
// IsGameStartTrigger false, although it listens to the same event as SkillTrigger_GameStart.
class SkillTrigger_Time : public SkillTriggerBase {
 public:
  SKILL_PART(SkillTrigger_Time)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  // The delay given to the timer and shown in the description.
  int32_t seconds = 0;
  // True from the GameStart event until the timer fires or the part is destroyed.
  bool Pending() const { return _ready; }

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::GameStart; }
  void _OnTriggerInvoke(const std::any& skillParam) override;
  void OnDestroy() override;

 private:
  // Meaningful only while _ready is true; it is reset together with the flag.
  Drovane::TimerHandle _timer;
  bool _ready = false;
};

// Runs when the owner's team is the attacker; attacks by others are ignored.
class SkillTrigger_Attack : public SkillTriggerBase {
 public:
  SKILL_PART(SkillTrigger_Attack)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::Attack; }
  void _OnTriggerInvoke(const std::any& skillParam) override;
};

// Runs when the owner's team is the target of an attack result.
class SkillTrigger_TakeDamage : public SkillTriggerBase {
 public:
  SKILL_PART(SkillTrigger_TakeDamage)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::TakeDamage; }
  void _OnTriggerInvoke(const std::any& skillParam) override;
  // Extra condition for derived triggers, asked only after the target has been found to be the
  // owner's team.
  virtual bool _Accepts(const AttackResult&) const { return true; }
};

// Adds an element condition through _Accepts and leaves the payload and target checks to the base.
// Its Fields need not call the base version, whose list is empty.
class SkillTrigger_TakeDamageElement : public SkillTrigger_TakeDamage {
 public:
  SKILL_PART(SkillTrigger_TakeDamageElement)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  CharacterElementType 속성 = CharacterElementType::Fire;

 protected:
  bool _Accepts(const AttackResult& result) const override;
};

// Runs on each HP change of the owner's team, whether up or down, since the event carries the team
// and no amount.
class SkillTrigger_HP : public SkillTriggerBase {
 public:
  SKILL_PART(SkillTrigger_HP)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::HPChange; }
  void _OnTriggerInvoke(const std::any& skillParam) override;
};

// Runs when the MaxCombo flag arrives as true. SkillTrigger_MaxComboSwitch listens to the same
// event but can also react to false.
class SkillTrigger_MaxCombo : public SkillTriggerBase {
 public:
  SKILL_PART(SkillTrigger_MaxCombo)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::MaxCombo; }
  void _OnTriggerInvoke(const std::any& skillParam) override;
};

// Its event has no parameter, so the base handler, which runs the logic on each event, is enough.
class SkillTrigger_MaxComboContinous : public SkillTriggerBase {
 public:
  SKILL_PART(SkillTrigger_MaxComboContinous)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::MaxComboContinous; }
};

// Base for triggers that can drive an ISwitchTypeSkill logic. For such a logic the derived hook
// decides; any other logic is run in the ordinary way.
class SkillTrigger_SwitchBase : public SkillTriggerBase {
 protected:
  void _OnTriggerInvoke(const std::any& skillParam) override;
  // Called with a non-null logic; the payload is still unchecked.
  virtual void _OnTriggerSwitchTypeSkill(ISwitchTypeSkill* switchTypeSkill, const std::any& skillParam) = 0;
};

// Turns a switch logic on when the flag is true and off when it is false.
class SkillTrigger_MaxComboSwitch : public SkillTrigger_SwitchBase {
 public:
  SKILL_PART(SkillTrigger_MaxComboSwitch)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::MaxCombo; }
  void _OnTriggerSwitchTypeSkill(ISwitchTypeSkill* switchTypeSkill, const std::any& skillParam) override;
};

// Relies on the base handler: the event has no parameter to filter on.
class SkillTrigger_SpecialBlockLink : public SkillTriggerBase {
 public:
  SKILL_PART(SkillTrigger_SpecialBlockLink)
  static std::vector<SkillField> Fields() { return {}; }
  std::string GetSkillDescription() const override;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::SpecialBlockLink; }
};

// Runs on the use of a special block and offers the block's square to the logic through
// ITriggerLocation.
class SkillTrigger_UseSpecialBlock : public SkillTriggerBase, public ITriggerLocation {
 public:
  SKILL_PART(SkillTrigger_UseSpecialBlock)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  // None, the default, accepts every special block.
  PuzzleSpecialBlockType 특수블럭 = PuzzleSpecialBlockType::None;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::SpecialBlockUse; }
  void _OnTriggerInvoke(const std::any& skillParam) override;
};

// Passes both the square and the damage of the stack block to the logic, copied from the event
// record.
class SkillTrigger_UseStackBlock : public SkillTriggerBase, public ITriggerLocation, public ITriggerLastDamage {
 public:
  SKILL_PART(SkillTrigger_UseStackBlock)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  // Values below 1, the default included, accept every grade; from 1 up the grade must be equal,
  // not merely reached.
  int32_t grade = 0;

 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::StackBlockUse; }
  void _OnTriggerInvoke(const std::any& skillParam) override;
};

// Common entry for the match triggers. It accepts only matches under user control and sets
// Location, so derived classes implement just the condition in _OnBlockMatch.
class SkillTrigger_BlockMatchBase : public SkillTriggerBase, public ITriggerLocation {
 protected:
  SkillTriggerEventType _GetTriggerEventType() const override { return SkillTriggerEventType::BlockMatch; }
  void _OnTriggerInvoke(const std::any& skillParam) override;
  // Receives a match that has passed these checks; its groups may still be null or empty.
  virtual void _OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) = 0;
};

// Runs on every count-th match that _Counts accepts and then starts again from zero.
class SkillTrigger_BlockMatchCount : public SkillTrigger_BlockMatchBase {
 public:
  SKILL_PART(SkillTrigger_BlockMatchCount)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  int32_t count = 0;
  int32_t CurrentCount() const { return _currentCount; }

 protected:
  void _OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) override;
  // Decides whether a match advances the counter; a refused match leaves it as it is and does not
  // reset it.
  virtual bool _Counts(const Puzzle::PuzzleMatch&) const { return true; }
  int32_t _currentCount = 0;
};

// Counts only matches with a group of the chosen element. Matches of other colours in between do
// not break the series.
class SkillTrigger_BlockMatchCountType : public SkillTrigger_BlockMatchCount {
 public:
  SKILL_PART(SkillTrigger_BlockMatchCountType)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  CharacterElementType 속성 = CharacterElementType::ALL;

 protected:
  bool _Counts(const Puzzle::PuzzleMatch& puzzleMatch) const override;
};

// Runs when a group has exactly the chosen grade, so Match4H does not cover Match4V.
class SkillTrigger_BlockMatchGrade : public SkillTrigger_BlockMatchBase {
 public:
  SKILL_PART(SkillTrigger_BlockMatchGrade)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  MatchGrade 세부등급 = MatchGrade::None;

 protected:
  void _OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) override;
  // The colour is passed along for derived classes; this version compares the grade alone.
  virtual bool _GroupFits(MatchGrade grade, Puzzle::PuzzleBlockType) const { return grade == 세부등급; }
};

// Narrows the grade condition by element; the default ALL behaves like the base trigger.
class SkillTrigger_BlockMatchTypeGrade : public SkillTrigger_BlockMatchGrade {
 public:
  SKILL_PART(SkillTrigger_BlockMatchTypeGrade)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  CharacterElementType 속성 = CharacterElementType::ALL;

 protected:
  bool _GroupFits(MatchGrade grade, Puzzle::PuzzleBlockType blockType) const override;
};

// Like SkillTrigger_BlockMatchGrade, but compares the folded grade, so one setting of Match4
// covers Match4H, Match4V and Rect.
class SkillTrigger_BlockMatchGradeSimple : public SkillTrigger_BlockMatchBase {
 public:
  SKILL_PART(SkillTrigger_BlockMatchGradeSimple)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  MatchSimpleGrade 등급 = MatchSimpleGrade::Normal;

 protected:
  void _OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) override;
  virtual bool _GroupFits(MatchGrade grade, Puzzle::PuzzleBlockType) const { return ToSimpleGrade(grade) == 등급; }
};

// Combines the folded grade with an element, both required of the same group.
class SkillTrigger_BlockMatchTypeGradeSimple : public SkillTrigger_BlockMatchGradeSimple {
 public:
  SKILL_PART(SkillTrigger_BlockMatchTypeGradeSimple)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  CharacterElementType 속성 = CharacterElementType::ALL;

 protected:
  bool _GroupFits(MatchGrade grade, Puzzle::PuzzleBlockType blockType) const override;
};

// Filters by element only; with ALL, any match that has a non-empty group runs the logic.
class SkillTrigger_BlockMatchType : public SkillTrigger_BlockMatchBase {
 public:
  SKILL_PART(SkillTrigger_BlockMatchType)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription() const override;
  CharacterElementType 속성 = CharacterElementType::ALL;

 protected:
  void _OnBlockMatch(Puzzle::PuzzleMatch& puzzleMatch) override;
};

}  // namespace VantrelPuzzle::Battle::Skill
