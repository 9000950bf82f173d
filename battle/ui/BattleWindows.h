#pragma once
#include <functional>

#include "battle/modes/BaseBattleMode.h"

namespace VantrelPuzzle::Battle {

// The window makers of the battle's result and exit windows (catalog entries
// of the kind "Window" name them by class), and the battle steps those
// windows take. The steps run through the hooks the battle manager sets;
// without a hook (no battle running) a step does nothing.
class BattleWindows {
 public:
  // Idempotent.
  static void Register();

  static inline std::function<void(BattleExitType exitType)> exitGame;
  static inline std::function<void()> resumeGame;
  static inline std::function<void(bool userWin)> setBattleResultPose;

  static void ExitGame(BattleExitType exitType);
  static void ResumeGame();
  static void SetBattleResultPose(bool userWin);
};

}  // namespace VantrelPuzzle::Battle
