/*
 * Shows a timeline object while its trigger is started and lets the timeline steer the game
 * through named signals. Awake binds the names to methods on the object's receiver; starting and
 * ending the trigger switch the object on and off; the signals change the director's speed, call
 * TriggerStaging or end the trigger.
 */
#include "story/trigger/TriggerTimeline.h"

#include <any>

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"
#include "story/trigger/TriggerStaging.h"

namespace VantrelPuzzle::Trigger {

void TriggerTimeline::Awake() {
  Engine::GameObject* go = timelineObject.Get();
  if (!go) return;
  Engine::SignalReceiver* receiver = go->GetComponent<Engine::SignalReceiver>();
  if (!receiver) receiver = go->AddComponent<Engine::SignalReceiver>();
  // The receiver sits on another object and may outlive this component, so the reactions hold a
  // Ref and do nothing once it is empty.
  Engine::Ref<TriggerTimeline> self(this);
  auto bind = [&](const char* name, void (TriggerTimeline::*op)()) {
    receiver->On(name, [self, op] {
      if (TriggerTimeline* t = self.Get()) (t->*op)();
    });
  };
  bind("OnEndTimline", &TriggerTimeline::OnEndTimline);
  bind("OnComplete", &TriggerTimeline::OnComplete);
  bind("NextJump", &TriggerTimeline::NextJump);
  bind("OnReachPosition", &TriggerTimeline::OnReachPosition);
  bind("StopTimeline", &TriggerTimeline::StopTimeline);
  bind("ResumeTimeline", &TriggerTimeline::ResumeTimeline);
  bind("StopBattle", &TriggerTimeline::StopBattle);
  bind("ResumeBattle", &TriggerTimeline::ResumeBattle);
  receiver->OnParam("SwapBlock", [self](const std::any& param) {
    // The pointer form of any_cast gives null for a payload that is not a std::string; the empty
    // text used instead has one part, so SwapBlock ignores it.
    const auto* text = std::any_cast<std::string>(&param);
    if (TriggerTimeline* t = self.Get()) t->SwapBlock(text ? *text : std::string());
  });
}

void TriggerTimeline::OnEnable() {
  // Hiding comes first because the base may start the trigger at once, which shows the object; the
  // other order would hide a timeline that has just started.
  _DeactivateTimelineObject();
  TriggerObjectBase::OnEnable();
}

void TriggerTimeline::_OnStartTrigger() {
  TriggerObjectBase::_OnStartTrigger();
  _ActivateTimelineObject();
}

void TriggerTimeline::_OnEndTrigger() {
  TriggerObjectBase::_OnEndTrigger();
  // Runs even when the base found no manager, so the object is hidden in that case too.
  _DeactivateTimelineObject();
}

void TriggerTimeline::StopBattle() { TriggerStaging::StopBattle(); }
void TriggerTimeline::ResumeBattle() { TriggerStaging::ResumeBattle(); }
void TriggerTimeline::SwapBlock(const std::string& xy_toXY) { TriggerStaging::SwapBlock(xy_toXY); }

void TriggerTimeline::_SetSpeed(double speed) {
  if (Engine::PlayableDirector* director = triggerTimeline.Get()) director->SetRootSpeed(speed);
}

void TriggerTimeline::_ActivateTimelineObject() { Drovane::Utils::SetObjectActive(timelineObject, true); }
void TriggerTimeline::_DeactivateTimelineObject() { Drovane::Utils::SetObjectActive(timelineObject, false); }

void TriggerTimeline::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(timelineObject);
  map.Remap(triggerTimeline);
}

}  // namespace VantrelPuzzle::Trigger
