#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/fsm/CallOperation.h"
#include "story/trigger/TriggerObjectBase.h"

namespace VantrelPuzzle::Trigger {

// A state machine as a tutorial step: `fsmParent` (which runs it, at or below
// this object) is shown while started; the machine's "CallOperation" states
// call OnComplete, StopBattle, ResumeBattle and SwapBlock by name.
class TriggerFSM : public TriggerObjectBase, public Engine::Fsm::FsmOperationTarget {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerFSM)
  ENGINE_COMPONENT(TriggerFSM)

  Engine::Ref<Engine::GameObject> fsmParent;

  void OnComplete() { _OnEndTrigger(); }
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
  void _ActivateFsmObject();
  void _DeactivateFsmObject();
};

}  // namespace VantrelPuzzle::Trigger
