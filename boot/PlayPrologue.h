#pragma once
#include "battle/modes/IPrologueStep.h"
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// A brand-new player plays the prologue battle; everyone else goes on.
class PlayPrologue : public Engine::Fsm::FsmAction, public Battle::IPrologueStep {
 public:
  static constexpr const char* PlayPrologueBattleKey = "PlayPrologueBattle";
  Engine::Fsm::FsmEvent finish{this, "finish"};
  void OnEnter() override;
  // The prologue presentation ends: the flag goes false and the boot goes on.
  void EndPrologue() override;
  static bool IsBrandNew();
};

}  // namespace VantrelPuzzle::Boot
