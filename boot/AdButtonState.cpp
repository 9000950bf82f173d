/*
 * Sets an advert button's disabled state from the advert manager when the component is enabled or
 * an advert event arrives, and shows a loading toast on request.
 */
#include "boot/AdButtonState.h"

#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "gameui/common/UIToastMessage.h"

namespace VantrelPuzzle::Boot {

void AdButtonState::OnAdEvent() {
  Drovane::DisableStateButton* button = adButton.Get();
  if (!button) return;
  AdManager* ads = AdManager::Instance.Get();
  // A null manager ends the test at false, so IsLoaded is not called on it and the button is set
  // enabled.
  button->SetDisableState(ads != nullptr && !ads->IsLoaded());
}

void AdButtonState::ClickAdButtonDisable() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/AD_Loading"));
}

void AdButtonState::RemapReferences(const Engine::CloneMap& map) { map.Remap(adButton); }

}  // namespace VantrelPuzzle::Boot
