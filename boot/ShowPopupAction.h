#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// An OK box that does nothing on confirmation; the state stays.
class ShowPopupAction : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmString localizationKeyTitle{this, "localizationKeyTitle"};
  Engine::Fsm::FsmString localizationKeyDesc{this, "localizationKeyDesc"};
  void OnEnter() override;
};

}  // namespace VantrelPuzzle::Boot
