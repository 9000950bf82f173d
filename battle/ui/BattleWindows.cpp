/*
 * Ties window names to the static functions that build them, and passes three battle steps on to
 * hooks held as static state, so a window can drive the battle without knowing its manager.
 */
#include "battle/ui/BattleWindows.h"

#include <string>

#include "battle/ui/CaptureFail.h"
#include "battle/ui/CaptureResultWindows.h"
#include "battle/ui/StageResultUI.h"
#include "battle/ui/UIBattleExit.h"
#include "battle/ui/UIBattleExit_Stage.h"
#include "framework/scene/WindowTemplates.h"

namespace VantrelPuzzle::Battle {

// The strings are the lookup keys, so a renamed window needs its catalog entry changed with it.
void BattleWindows::Register() {
  Drovane::WindowTemplates::RegisterKind();
  Drovane::WindowTemplates::Register("StageResultUI", &StageResultUI::Build);
  Drovane::WindowTemplates::Register("CaptureFail", &CaptureFail::Build);
  Drovane::WindowTemplates::Register("CaptureSuccess", &CaptureSuccess::Build);
  Drovane::WindowTemplates::Register("CaptureRelease", &CaptureRelease::Build);
  Drovane::WindowTemplates::Register("UIBattleExit_Stage", &UIBattleExit_Stage::Build);
  Drovane::WindowTemplates::Register("UIBattleExit", &UIBattleExit::Build);
}

void BattleWindows::ExitGame(BattleExitType exitType) {
  // Calling an empty std::function throws, hence the test here and in the two steps below.
  if (exitGame) exitGame(exitType);
}

void BattleWindows::ResumeGame() {
  if (resumeGame) resumeGame();
}

void BattleWindows::SetBattleResultPose(bool userWin) {
  if (setBattleResultPose) setBattleResultPose(userWin);
}

}  // namespace VantrelPuzzle::Battle
