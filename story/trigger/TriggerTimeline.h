#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/timeline/Director.h"
#include "story/trigger/TriggerObjectBase.h"

namespace VantrelPuzzle::Trigger {

// A staged timeline as a tutorial step: its object is shown while started,
// and the sequence ends the step by calling OnEndTimline or OnComplete. The
// operations are reactions of the SignalReceiver on the timeline object, so
// its signal markers call them by name ("SwapBlock" takes the marker's text).
class TriggerTimeline : public TriggerObjectBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerTimeline)
  ENGINE_COMPONENT(TriggerTimeline)

  Engine::Ref<Engine::GameObject> timelineObject;
  Engine::Ref<Engine::PlayableDirector> triggerTimeline;

  void OnEndTimline() { _OnEndTrigger(); }
  void OnComplete() { _OnEndTrigger(); }
  // Speeds of the director's root node: 100 until OnReachPosition sets 1;
  // StopTimeline freezes it until ResumeTimeline.
  void NextJump() { _SetSpeed(100.0); }
  void OnReachPosition() { _SetSpeed(1.0); }
  void StopTimeline() { _SetSpeed(0.0); }
  void ResumeTimeline() { _SetSpeed(1.0); }
  void StopBattle();
  void ResumeBattle();
  void SwapBlock(const std::string& xy_toXY);

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void _OnStartTrigger() override;
  void _OnEndTrigger() override;

 private:
  // Shows or hides the presented object; a missing one is ignored.
  void _ActivateTimelineObject();
  void _DeactivateTimelineObject();
  void _SetSpeed(double speed);
};

}  // namespace VantrelPuzzle::Trigger
