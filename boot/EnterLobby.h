#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Loads the lobby with the Loading screen; the boot graph ends here.
class EnterLobby : public Engine::Fsm::FsmAction {
 public:
  void OnEnter() override;
};

}  // namespace VantrelPuzzle::Boot
