/*
 * Maps a button's integer to a coming-soon window and asks the window manager to show it; without
 * a manager or for an unlisted value nothing opens.
 */
#include "gameui/common/UILoader.h"

#include "framework/ui/UIManager.h"

namespace VantrelPuzzle {

void UILoader::LoadUI(int32_t type) {
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager) return;
  switch (static_cast<UI_TYPE>(type)) {
    case UI_TYPE::ComingSoon_Ranch:
      manager->Show<UIComingSoonRanch>([](UIComingSoonRanch*) {}, {}, false);
      break;
    case UI_TYPE::ComingSoon_Worldmap:
      manager->Show<UIComingSoonWorldMap>([](UIComingSoonWorldMap*) {}, {}, false);
      break;
    default:
      break;
  }
}

}  // namespace VantrelPuzzle
