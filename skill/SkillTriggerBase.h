#pragma once
#include <any>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "skill/SkillTriggerEventListener.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleSquare;
}

namespace VantrelPuzzle::Battle::Skill {

class SkillLogicBase;

// A trigger part of a skill object: registers for its event type when it
// wakes and removes that registration when it goes. The base runs its logic
// on every event while the battle is playing.
class SkillTriggerBase : public Engine::Component {
 public:
  const std::string& TypeFullName() const override;
  static constexpr const char* ClassName = "SkillTriggerBase";
  virtual const char* SkillClassName() const { return ClassName; }

  void SetSkillLogic(SkillLogicBase* skillLogic) { _SkillLogic = skillLogic; }
  SkillLogicBase* SkillLogic() const { return _SkillLogic; }
  // The localised one-line description of this part.
  virtual std::string GetSkillDescription() const { return {}; }
  virtual bool IsGameStartTrigger() const { return false; }

 protected:
  virtual SkillTriggerEventType _GetTriggerEventType() const { return SkillTriggerEventType::GameStart; }
  virtual void _OnTriggerInvoke(const std::any& skillParam);
  void _Run();
  void Awake() override;
  void OnDestroy() override;

  SkillLogicBase* _SkillLogic = nullptr;

 private:
  Engine::Ref<SkillTriggerEventListener> _listener;
  SkillTriggerEventListener::Token _token = 0;
};

// The square where a trigger last saw its event.
class ITriggerLocation {
 public:
  virtual ~ITriggerLocation() = default;
  Puzzle::PuzzleSquare* Location = nullptr;
};
// The damage or heal of a trigger's last event.
class ITriggerLastDamage {
 public:
  virtual ~ITriggerLastDamage() = default;
  float LastDamage = 0.0f;
};

enum class SwitchSkillState : int32_t { TurnOn = 0, TurnOff = 1 };
// A logic that switch triggers turn on and off in place of running it.
class ISwitchTypeSkill {
 public:
  virtual ~ISwitchTypeSkill() = default;
  SwitchSkillState SwitchState = SwitchSkillState::TurnOff;
  virtual void TurnOn() = 0;
  virtual void TurnOff() = 0;
};
}  // namespace VantrelPuzzle::Battle::Skill
