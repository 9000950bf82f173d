#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// The server is always reported online.
class CheckServerOnline : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent online{this, "online"};
  Engine::Fsm::FsmEvent offline{this, "offline"};
  void OnEnter() override { online.Fire(); }
};

}  // namespace VantrelPuzzle::Boot
