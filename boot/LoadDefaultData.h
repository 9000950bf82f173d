#pragma once
#include "engine/Task.h"
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Makes the design-table root under MainRoot. Tables that fail to load leave
// by `fail` (logged with the file, row and column): nothing after this step
// can run without them.
class LoadDefaultData : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent loadComplete{this, "loadComplete"};
  Engine::Fsm::FsmEvent fail{this, "fail"};
  void OnEnter() override;

 private:
  Engine::Task<> _Load(std::weak_ptr<void> entry);
  Engine::Task<> _task;
};

}  // namespace VantrelPuzzle::Boot
