/*
 * Shows the state's two localised texts in a message box and restarts the game from its OK
 * callback; the log gets the description's key, not its translation, so the entry reads the same
 * whatever the language.
 */
#include "boot/ShowErrorPopupRestartAction.h"

#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "gameui/common/UIMessageBox.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Boot {

void ShowErrorPopupRestartAction::OnEnter() {
  Engine::Log::Error("boot: " + StateName() + ": " + localizationKeyDesc.Value() + "; the game restarts on OK");
  const std::string title = Localization::GetLocalString(localizationKeyTitle.Value());
  UIMessageBox::ShowOK(Localization::GetLocalString(localizationKeyDesc.Value()), &title,
                       [] { Drovane::GameSceneShotCut::RestartGame(); });
}

}  // namespace VantrelPuzzle::Boot
