#pragma once
#include "boot/FsmTaskComplete.h"
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Connects to the lobby and enters it with the stored login; the answer
// names the game server. After failed attempts it first waits the
// controller's back-off, so restarts do not hammer a server that is down.
class ConnectToLobbyServer : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent success{this, "success"};
  Engine::Fsm::FsmEvent fail{this, "fail"};
  void OnEnter() override;
  // Hands the connection's failures back to the sessions' own box.
  void OnExit() override;
  void OnUpdate() override;

 private:
  void _Connect();
  FsmTaskComplete _state = FsmTaskComplete::None;
  bool _waiting = false;
  // After failed attempts the connection waits its back-off (unscaled time).
  bool _holding = false;
  float _holdUntil = 0.0f;
};

}  // namespace VantrelPuzzle::Boot
