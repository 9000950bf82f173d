/*
 * Shows a message box on entering the state, its title and text looked up from two localization
 * keys.
 */
#include "boot/ShowPopupAction.h"

#include "data/localization/Localization.h"
#include "gameui/common/UIMessageBox.h"

namespace VantrelPuzzle::Boot {

void ShowPopupAction::OnEnter() {
  const std::string title = Localization::GetLocalString(localizationKeyTitle.Value());
  UIMessageBox::ShowOK(Localization::GetLocalString(localizationKeyDesc.Value()), &title);
}

}  // namespace VantrelPuzzle::Boot
