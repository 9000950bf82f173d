/*
 * Ties a trigger's life to one registration with the skill event listener and passes its events on
 * to the logic. Awake stores the token that OnDestroy hands back.
 */
#include "skill/SkillTriggerBase.h"

#include "battle/BattleManager.h"
#include "engine/core/Log.h"
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Battle::Skill {

void SkillTriggerBase::Awake() {
  auto* listener = SkillTriggerEventListener::Instance();
  _listener = listener;
  if (!listener) {
    Engine::Log::Error("skill: " + std::string(SkillClassName()) + " woke without a skill event listener");
    return;
  }
  _token = listener->RegistHandler(_GetTriggerEventType(),
                                   [this](const std::any& skillParam) { _OnTriggerInvoke(skillParam); });
}

void SkillTriggerBase::OnDestroy() {
  // The event type must be the same as in Awake, because the listener searches for the token only
  // in that type's list.
  if (auto* listener = _listener.Get()) listener->UnregistHandler(_GetTriggerEventType(), _token);
  _listener = nullptr;
}

void SkillTriggerBase::_OnTriggerInvoke(const std::any&) { _Run(); }

void SkillTriggerBase::_Run() {
  Battle::BattleManager* battle = Battle::BattleManager::Instance();
  // An event outside Playing, or without a logic set, is dropped and not kept for later.
  if (_SkillLogic && battle && battle->State == Battle::BattleState::Playing) _SkillLogic->Execution(this);
}

}  // namespace VantrelPuzzle::Battle::Skill
