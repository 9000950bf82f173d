/*
 * Runs a tutorial step by showing and hiding the object that holds a state machine. The base class
 * decides when the step starts and ends, and the overrides here add the visibility change. The
 * machine calls back through operations registered by name, of which OnComplete ends the step.
 */
#include "story/trigger/TriggerFSM.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"
#include "story/trigger/TriggerStaging.h"

namespace VantrelPuzzle::Trigger {

void TriggerFSM::Awake() {
  Engine::Fsm::CallOperation::Register();
  RegisterOperation("OnComplete", [this](const std::string&) { OnComplete(); });
  RegisterOperation("StopBattle", [this](const std::string&) { StopBattle(); });
  RegisterOperation("ResumeBattle", [this](const std::string&) { ResumeBattle(); });
  // The only operation that uses the argument string, passed on unparsed.
  RegisterOperation("SwapBlock", [this](const std::string& argument) { SwapBlock(argument); });
}

void TriggerFSM::OnEnable() {
  // Must come before the base call, which starts the step at once if its id is already registered;
  // hiding afterwards would undo that start.
  _DeactivateFsmObject();
  TriggerObjectBase::OnEnable();
}

void TriggerFSM::_OnStartTrigger() {
  TriggerObjectBase::_OnStartTrigger();
  _ActivateFsmObject();
}

void TriggerFSM::_OnEndTrigger() {
  TriggerObjectBase::_OnEndTrigger();
  // Hidden last, after the base has unregistered the id and told the dialogue.
  _DeactivateFsmObject();
}

void TriggerFSM::StopBattle() { TriggerStaging::StopBattle(); }
void TriggerFSM::ResumeBattle() { TriggerStaging::ResumeBattle(); }
void TriggerFSM::SwapBlock(const std::string& xy_toXY) { TriggerStaging::SwapBlock(xy_toXY); }

void TriggerFSM::_ActivateFsmObject() { Drovane::Utils::SetObjectActive(fsmParent, true); }
void TriggerFSM::_DeactivateFsmObject() { Drovane::Utils::SetObjectActive(fsmParent, false); }

void TriggerFSM::RemapReferences(const Engine::CloneMap& map) { map.Remap(fsmParent); }

}  // namespace VantrelPuzzle::Trigger
