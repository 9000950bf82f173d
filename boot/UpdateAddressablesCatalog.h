#pragma once
#include <memory>

#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Applies updated content catalogs, then goes on.
class UpdateAddressablesCatalog : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent complete{this, "complete"};
  void OnEnter() override;
};

}  // namespace VantrelPuzzle::Boot
