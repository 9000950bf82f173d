/*
 * Writes the target's text to the label on its own object when enabled; without a target or an own
 * label nothing changes.
 */
#include "gameui/presentation/UITextCopy.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle {

void UITextCopy::OnEnable() {
  Engine::Text* source = target.Get();
  if (!source) return;
  if (auto* own = gameObject()->GetComponent<Engine::Text>()) own->SetText(source->text());
}

void UITextCopy::RemapReferences(const Engine::CloneMap& map) { map.Remap(target); }

}  // namespace VantrelPuzzle
