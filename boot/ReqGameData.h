#pragma once
#include <memory>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/fsm/FsmAction.h"
#include "gameui/common/TitleUI.h"

namespace VantrelPuzzle::Boot {

// The player-data requests: the three after-login steps, then the five paged
// lists, each awaited before the next. Any error fires `fail` and ends the
// sequence; nothing more is sent.
class ReqGameData : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent success{this, "success"};
  Engine::Fsm::FsmEvent fail{this, "fail"};
  void OnEnter() override;
  // Hands the connection's failures back to the sessions' own box.
  void OnExit() override;

 private:
  Engine::Task<> _Run(std::weak_ptr<void> entry);
  Engine::Ref<Lobby::TitleUI> _titleUI;
  // Shared with the answer handlers, which may outlive this entry.
  struct Wait {
    bool waitingPacket = false;
    bool failed = false;
  };
  std::shared_ptr<Wait> _waitingPacket;
  Engine::Task<> _task;
};

}  // namespace VantrelPuzzle::Boot
