#pragma once
#include "boot/FsmTaskComplete.h"
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Connects to the lobby and enters it with the stored login; the answer
// names the game server.
class ConnectToLobbyServer : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent success{this, "success"};
  Engine::Fsm::FsmEvent fail{this, "fail"};
  void OnEnter() override;
  // Hands the connection's failures back to the sessions' own box.
  void OnExit() override;
  void OnUpdate() override;

 private:
  FsmTaskComplete _state = FsmTaskComplete::None;
  bool _waiting = false;
};

}  // namespace VantrelPuzzle::Boot
