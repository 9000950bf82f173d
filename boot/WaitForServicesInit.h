#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Waits for the platform services; gives up after the configured unscaled
// seconds through `timeout` (the services may never answer).
class WaitForServicesInit : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent complete{this, "complete"};
  Engine::Fsm::FsmEvent timeout{this, "timeout"};
  void OnEnter() override;
  void OnUpdate() override;

 private:
  float _enteredAt = 0;
};

}  // namespace VantrelPuzzle::Boot
