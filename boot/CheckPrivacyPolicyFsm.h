#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Skips the consent window only when the boot began with a stored login
// and the consent is stored.
class CheckPrivacyPolicyFsm : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent complete{this, "complete"};
  void OnEnter() override;
};

}  // namespace VantrelPuzzle::Boot
