/*
 * Copies the target's sprite to the image on its own object when enabled; later changes of the
 * target are not followed until the next enabling.
 */
#include "gameui/presentation/UIImageCopy.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle {

void UIImageCopy::OnEnable() {
  Engine::Image* source = target.Get();
  if (!source) return;
  if (auto* own = gameObject()->GetComponent<Engine::Image>()) own->sprite = source->sprite;
}

void UIImageCopy::RemapReferences(const Engine::CloneMap& map) { map.Remap(target); }

}  // namespace VantrelPuzzle
