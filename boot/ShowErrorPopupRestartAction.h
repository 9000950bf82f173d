#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// An error state: an OK box whose confirmation restarts the game.
class ShowErrorPopupRestartAction : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmString localizationKeyTitle{this, "localizationKeyTitle"};
  Engine::Fsm::FsmString localizationKeyDesc{this, "localizationKeyDesc"};
  void OnEnter() override;
};

}  // namespace VantrelPuzzle::Boot
