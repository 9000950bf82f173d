/*
 * Opens and closes the popup through its object's active state; the stat labels are only remapped
 * for clones, and no text is written to them.
 */
#include "gameui/presentation/UISkillViewPopup.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

void UISkillViewPopup::OnInit(int32_t, int32_t) { gameObject()->SetActive(true); }

void UISkillViewPopup::PopupClose() { gameObject()->SetActive(false); }

void UISkillViewPopup::RemapReferences(const Engine::CloneMap& map) {
  for (auto& label : statLabels) map.Remap(label);
}

}  // namespace VantrelPuzzle
