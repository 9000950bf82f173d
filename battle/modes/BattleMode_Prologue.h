#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/modes/IPrologueStep.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Battle {

class ProloguePlayer;

// The scripted first battle of a new player, inside the boot: no server, a
// board laid out from the prologue table, a rider who cannot die, and a
// capture whose first pick hands back to the prologue animation's second step.
class BattleMode_Prologue : public BattleMode_MountCapture {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleMode_Prologue)
  ENGINE_COMPONENT(BattleMode_Prologue)

  static constexpr const char* PrologueAddress = "Prologue";

  // The boot step that started the prologue, alive only while that step's
  // state is: a step that has left (or a second run's) is never ended twice.
  static std::weak_ptr<IPrologueStep> prologueState;
  // Set with the template; nothing reads them (the board comes from the prologue table).
  std::string _prologueName;
  std::vector<int> riderIds;
  int monsterId = 1;
  std::vector<std::vector<Puzzle::PuzzleBlockType>> blockSet;

  // Awaited by the battle manager right after the mode is made. A prologue
  // that does not load ends the boot's prologue step at once (logged).
  Engine::Task<> InitPrologueData();
  Engine::Routine StartBattle(IPuzzleBattleScene* puzzleBattleScene) override;
  void OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam = {}) override;
  void _SelectCage(const InGameUI::CageInfo& cageInfo) override;

  ProloguePlayer* Prologue() const { return _prologueInstance.Get(); }
  bool PrologueShown() const { return _prologueShown; }
  // Ends the boot step in prologueState, once.
  static void EndPrologueStep();

 private:
  void _OnProloguePause();
  void _SetPrologueShown(bool shown);

  Engine::Ref<ProloguePlayer> _prologueInstance;
  Engine::Ref<Engine::Canvas> _prologueCanvas;
  // The canvas's state, kept also when there is no canvas to switch.
  bool _prologueShown = true;
  bool _step2Started = false;
};

}  // namespace VantrelPuzzle::Battle
