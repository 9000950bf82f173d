#pragma once
#include "engine/Task.h"
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Locked contents, the store's back end (its failure does not stop the boot)
// and the purchase manager, then the lobby.
class PrepareBeforeEnterLobby : public Engine::Fsm::FsmAction {
 public:
  static constexpr const char* StoreEnvironment = "production";
  Engine::Fsm::FsmEvent finish{this, "finish"};
  void OnEnter() override;

 private:
  Engine::Task<> _Run(std::weak_ptr<void> entry);
  Engine::Task<> _task;
};

}  // namespace VantrelPuzzle::Boot
