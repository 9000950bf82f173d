/*
 * Declares the family of skill effects that change stats. Two roots share the idea that the skill
 * object is itself the key of what it places: one for stat buffs, one for the damage-increase
 * stat. Designer data fills the public fields, SetOwner turns them into the protected or private
 * floats, and the runs use those floats. Subclasses of the one-stat base differ mainly in when
 * they call _BuffStart and _BuffEnd. PassiveStatChange2 stands apart from that base and shares
 * ApplyTwoStats with the two-stat match version.
 */
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/BaseTimer.h"
#include "gameui/common/StatData.h"
#include "skill/SkillEnums.h"
#include "skill/SkillLogicBaseTarget.h"
#include "skill/SkillTriggerBase.h"
#include "skill/SkillTriggerEventListener.h"

namespace VantrelPuzzle::Battle::Skill {

// A logic that places buffs; it is the buffs' key. Targets are fixed when the owner is bound.
class SkillLogic_BaseStatChanger : public SkillLogicBaseTarget, public IStatChanger {
 public:
  // Static and hidden by the version in each subclass, so a caller must name the concrete class to
  // get its full list.
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  // Answers straight from data; the default below makes an effect not removable.
  bool IsRemovable() const override { return 해제가능; }
  bool IsGoodEffect() const override { return _IsGoodEffect(); }
  bool 해제가능 = false;

 protected:
  // Left to subclasses because the sign of one rate answers it for a single stat, but not for a
  // pair.
  virtual bool _IsGoodEffect() const = 0;
  static float _ChangeToStatValue(StatOwnerStatType statType, int32_t statRate);
  // The owner as a stat owner; the not-implemented error otherwise.
  IStatOwner& _OwnerStats() const;
  void _LogBuff(IStatOwner* target, StatOwnerStatType statType) const;
  // Filled by SetOwner and empty before it, so a run before binding would loop over nothing.
  PooledList<IStatOwner*> _skillTargets;
};

// Holds one stat, one rate and one reference. Subclasses supply the timing and inherit the placing
// and removing.
class SkillLogic_StatBuffBase : public SkillLogic_BaseStatChanger {
 public:
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  StatOwnerStatType statType = StatOwnerStatType::Attack;
  StatValueReferenceTarget referenceTarget = StatValueReferenceTarget::타겟;
  // Raw data value: flat points for a point stat, otherwise a rate. A negative value makes the
  // buff a decrease.
  int32_t changeRate = 1000;

 protected:
  // Judged from the raw field, so it is valid before binding too. Zero does not count as good.
  bool _IsGoodEffect() const override { return changeRate > 0; }
  // Virtual along with _BuffEnd, so a subclass can place more than one stat while the inherited
  // timing stays as it is. Override them as a pair, or some buffs will stay behind.
  virtual void _BuffStart();
  virtual void _BuffEnd();
  // Measured against each target's own base, or against the owner's.
  void _BuffByTarget();
  void _BuffByOwner();
  // The form of changeRate that is applied; it stays 0 until SetOwner converts it.
  float _changeRate = 0.0f;
};

// Places its buff when triggered and has no call that takes it off again.
class PassiveStatChange : public SkillLogic_StatBuffBase {
 public:
  SKILL_PART(PassiveStatChange)
  static std::vector<SkillField> Fields();
  // An empty parameter means "use the field"; a filled one replaces it for display only and does
  // not alter the buff.
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;

 protected:
  void _Run(SkillTriggerBase*) override { _BuffStart(); }
};

// Lasts for a fixed time after each trigger, and a new trigger starts the time over.
class ActiveStatChange : public SkillLogic_StatBuffBase {
 public:
  SKILL_PART(ActiveStatChange)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  float duration = 0.0f;
  // True while an end is scheduled, which makes it a test of the timer and not of the buffs on the
  // targets.
  bool Active() const { return static_cast<bool>(_timer); }

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  void OnDestroy() override;

 private:
  void _OnTimeEnd();
  Drovane::TimerHandle _timer;
};

// Follows a switch instead of a trigger: on places the buff, off removes it, and _Run is not a
// valid way in.
class SwitchStatChange : public SkillLogic_StatBuffBase, public ISwitchTypeSkill {
 public:
  SKILL_PART(SwitchStatChange)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  void TurnOn() override;
  void TurnOff() override;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
};

// A buff that lasts a number of board matches, any side's.
class SkillLogic_StatBuffMatchBase : public SkillLogic_StatBuffBase {
 public:
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  // Read again at each match and not stored at the start, so the subclass's current value decides
  // when the buff ends.
  virtual int32_t MatchDuration() const = 0;
  // Matches counted since the last start, or -1 when no buff is counting.
  int32_t CurrentMatch() const { return _currentMatch; }

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  void OnDestroy() override;
  void _OnHandleAction(const std::any& skillParam);
  int32_t _currentMatch = -1;

 private:
  // Identifies this object's handler when it unregisters; meaningful only after SetOwner.
  SkillTriggerEventListener::Token _matchToken = 0;
  // Keeps the listener that was registered with, so OnDestroy unregisters from that one and does
  // not look up the instance again.
  Engine::Ref<SkillTriggerEventListener> _listener;
};

class ActiveStatChangeByMatch : public SkillLogic_StatBuffMatchBase {
 public:
  SKILL_PART(ActiveStatChangeByMatch)
  static std::vector<SkillField> Fields();
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t MatchDuration() const override { return matchDuration; }
  int32_t matchDuration = 3;
};

// Reuses the inherited stat fields as the first of two stats and adds a second set. One match
// count governs both, so they end together.
class ActiveStatChangeByMatch2 : public SkillLogic_StatBuffMatchBase {
 public:
  SKILL_PART(ActiveStatChangeByMatch2)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  int32_t MatchDuration() const override { return matchDuration; }
  StatOwnerStatType statType2 = StatOwnerStatType::Attack;
  StatValueReferenceTarget referenceTarget2 = StatValueReferenceTarget::타겟;
  int32_t changeRate2 = 1000;
  int32_t matchDuration = 3;

 protected:
  // Called through the base class's match counting, which needs no change for the second stat.
  void _BuffStart() override;
  void _BuffEnd() override;

 private:
  float _changeRate2 = 0.0f;
};

// Derives from the changer base directly, so it carries its own numbered pair of fields in place
// of the inherited single stat.
class PassiveStatChange2 : public SkillLogic_BaseStatChanger {
 public:
  SKILL_PART(PassiveStatChange2)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  // States outright whether the pair counts as good, since one rate may rise while the other
  // falls. It is independent of the rates and must be set to suit them.
  bool 이로운효과 = true;
  StatOwnerStatType statType1 = StatOwnerStatType::Attack;
  StatValueReferenceTarget referenceTarget1 = StatValueReferenceTarget::타겟;
  int32_t changeRate1 = 1000;
  StatOwnerStatType statType2 = StatOwnerStatType::Attack;
  StatValueReferenceTarget referenceTarget2 = StatValueReferenceTarget::타겟;
  int32_t changeRate2 = 1000;

 protected:
  bool _IsGoodEffect() const override { return 이로운효과; }
  void _Run(SkillTriggerBase* trigger) override;

 private:
  float _changeRate1 = 0.0f;
  float _changeRate2 = 0.0f;
};

// Both stats on every target: A against the owner when its reference is the
// owner (B then relative), else B against the owner when its reference is.
void ApplyTwoStats(SkillLogic_BaseStatChanger& changer, IStatOwner* ownerStats, const PooledList<IStatOwner*>& targets,
                   StatOwnerStatType a, float rateA, StatValueReferenceTarget refA, StatOwnerStatType b, float rateB,
                   StatValueReferenceTarget refB);

// Raises or lowers the targets' damage-increase stat. It repeats the removable flag and target
// list because it does not share the stat-buff base.
class IncreaseDamage : public SkillLogicBaseTarget, public IStatChanger {
 public:
  SKILL_PART(IncreaseDamage)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  bool IsRemovable() const override { return 해제가능; }
  // Also decides for the HP-bound subclass, where the sign of the rate matters and not whether the
  // condition currently holds.
  bool IsGoodEffect() const override { return increateRate > 0; }
  bool 해제가능 = false;
  int32_t increateRate = 1000;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  // Protected so that the HP-bound subclass can add to and remove from the same targets.
  PooledList<IStatOwner*> _skillTargets;
  float _increaseRate = 0.0f;
};

// Present on the targets only while the owner's HP ratio meets the comparison.
class IncreaseDamageByHP : public IncreaseDamage {
 public:
  SKILL_PART(IncreaseDamageByHP)
  static std::vector<SkillField> Fields();
  void SetOwner(ISkillOwner* owner) override;
  std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                  const std::string& param2) const override;
  // Threshold for the HP ratio, in the same raw units as the rates; SetOwner converts it into
  // _hpRate.
  int32_t hpRate = 9000;
  CompareType compareType = CompareType::이상;

 protected:
  void _Run(SkillTriggerBase* trigger) override;
  void OnDestroy() override;

 private:
  void _OnTakeDamage();
  float _hpRate = 0.0f;
  Drovane::DispatcherToken _hpToken{};
  // Not owned, and not proof that the team still exists. Null means no subscription was made or it
  // has been dropped.
  BattleTeamBase* _hpTeam = nullptr;
  // The HP subscription does nothing once this skill is gone, whichever goes first.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace VantrelPuzzle::Battle::Skill
