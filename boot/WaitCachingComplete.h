#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Waits until the asset cache is ready.
class WaitCachingComplete : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent complete{this, "complete"};
  void OnUpdate() override;
};

}  // namespace VantrelPuzzle::Boot
