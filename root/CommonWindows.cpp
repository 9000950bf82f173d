#include "root/CommonWindows.h"

#include "framework/scene/WindowTemplates.h"
#include "gameui/common/UIAssetMessageBox.h"
#include "gameui/common/UIItemCharge.h"
#include "gameui/common/UILoader.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UISafetyLockMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/presentation/WorldMapCloudUI.h"
#include "lobby/UIContentsUnlock.h"
#include "lobby/UIGuidePopup.h"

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
  Drovane::WindowTemplates::Register<UIComingSoonRanch>();
  Drovane::WindowTemplates::Register<UIComingSoonWorldMap>();
}

}  // namespace VantrelPuzzle
