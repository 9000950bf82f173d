/*
 * Gives boot steps the title window and lets them change its status line without checking first
 * that the window exists.
 */
#include "boot/BootTitle.h"

#include "data/localization/Localization.h"
#include "framework/ui/UIManager.h"

namespace VantrelPuzzle::Boot {

Lobby::TitleUI* ShownTitle() {
  if (!Drovane::UIManager::IsAssigned()) return nullptr;
  return Drovane::UIManager::Instance()->GetUI<Lobby::TitleUI>();
}

void SetTitleDesc(const std::string& localizationKey, const std::string& suffix) {
  // A status set while no title is shown is dropped, not queued.
  if (auto* title = ShownTitle()) title->SetDesc(Localization::GetLocalString(localizationKey) + suffix);
}

}  // namespace VantrelPuzzle::Boot
