#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Waits for the platform services; while they are not ready the boot stays
// here (the title shows its step).
class WaitForServicesInit : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent complete{this, "complete"};
  void OnEnter() override;
  void OnUpdate() override;
};

}  // namespace VantrelPuzzle::Boot
