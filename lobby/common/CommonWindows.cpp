/*
 * Gives the window template registry a way to build each of the shared windows, keyed by the
 * window's name. Only function pointers are handed over, so Register itself builds no window. Name
 * and builder are separate arguments, so the compiler does not notice a name paired with another
 * window's Build.
 */
#include "lobby/common/CommonWindows.h"

#include "framework/scene/WindowTemplates.h"
#include "lobby/UIContentsUnlock.h"
#include "lobby/UIGuidePopup.h"
#include "lobby/common/UIAssetMessageBox.h"
#include "lobby/common/UIItemCharge.h"
#include "lobby/common/UILoader.h"
#include "lobby/common/UIMessageBox.h"
#include "lobby/common/UISafetyLockMessageBox.h"
#include "lobby/common/UIToastMessage.h"
#include "lobby/presentation/WorldMapCloudUI.h"

namespace VantrelPuzzle {

void CommonWindows::Register() {
  Drovane::WindowTemplates::RegisterKind();
  Drovane::WindowTemplates::Register("UIMessageBox", &UIMessageBox::Build);
  Drovane::WindowTemplates::Register("UISafetyLockMessageBox", &UISafetyLockMessageBox::Build);
  Drovane::WindowTemplates::Register("UIAssetMessageBox", &UIAssetMessageBox::Build);
  Drovane::WindowTemplates::Register("UIToastMessage", &UIToastMessage::Build);
  Drovane::WindowTemplates::Register("UIItemCharge", &UIItemCharge::Build);
  Drovane::WindowTemplates::Register("WorldMapCloudUI", &WorldMapCloudUI::Build);
  Drovane::WindowTemplates::Register("UIGuidePopup", &Lobby::UIGuidePopup::Build);
  Drovane::WindowTemplates::Register("UIContentsUnlock", &Lobby::UIContentsUnlock::Build);
  // These two pass only their type; the name and the builder are left to the template overload to
  // take from it.
  Drovane::WindowTemplates::Register<UIComingSoonRanch>();
  Drovane::WindowTemplates::Register<UIComingSoonWorldMap>();
}

}  // namespace VantrelPuzzle
