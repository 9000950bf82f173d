#pragma once
#include "engine/Task.h"
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Merges the "Localization" sheet and re-localises; goes on whether it loaded or not.
class LoadLocalizationData : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent loadComplete{this, "loadComplete"};
  void OnEnter() override;

 private:
  Engine::Task<> _Load(std::weak_ptr<void> entry);
  Engine::Task<> _task;
};

}  // namespace VantrelPuzzle::Boot
