#pragma once
#include "boot/FsmTaskComplete.h"
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Connects to the game server the lobby named and logs in; the mirror
// applies the login answer.
class ConnectToGameServer : public Engine::Fsm::FsmAction {
 public:
  static constexpr int DevelopmentVersion = 209;
  Engine::Fsm::FsmEvent success{this, "success"};
  Engine::Fsm::FsmEvent fail{this, "fail"};
  void OnEnter() override;
  // Hands the connection's failures back to the sessions' own box.
  void OnExit() override;
  void OnUpdate() override;

 private:
  FsmTaskComplete _state = FsmTaskComplete::None;
};

}  // namespace VantrelPuzzle::Boot
