#include "battle/ui/BattleWindows.h"

#include <string>

#include "battle/ui/CaptureFail.h"
#include "battle/ui/CaptureResultWindows.h"
#include "battle/ui/StageResultUI.h"
#include "battle/ui/UIBattleExit.h"
#include "battle/ui/UIBattleExit_Stage.h"
#include "framework/scene/StandInLog.h"
#include "framework/scene/WindowTemplates.h"

namespace VantrelPuzzle::Battle {

using Drovane::StandInLog;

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
  StandInLog::Record("BattleManager.ExitGame " + std::to_string(static_cast<int>(exitType)));
  if (exitGame) exitGame(exitType);
}

void BattleWindows::ResumeGame() {
  StandInLog::Record("BattleManager.ResumeGame");
  if (resumeGame) resumeGame();
}

void BattleWindows::SetBattleResultPose(bool userWin) {
  StandInLog::Record(std::string("BattleManager.SetBattleResultPose ") + (userWin ? "1" : "0"));
  if (setBattleResultPose) setBattleResultPose(userWin);
}

}  // namespace VantrelPuzzle::Battle
