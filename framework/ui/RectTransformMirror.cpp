/*
 * Copies the target's rectangle values onto its own every Update, so other changes to those values
 * last only until the next one.
 */
#include "framework/ui/RectTransformMirror.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace Drovane {

void RectTransformMirror::Update() {
  Engine::RectTransform* from = target.Get();
  Engine::RectTransform* own = gameObject()->rectTransform();
  if (!from || !own) return;
  // With sizeOnly the element keeps its own anchors and position.
  if (!sizeOnly) {
    own->SetAnchorMin(from->anchorMin());
    own->SetAnchorMax(from->anchorMax());
    own->SetAnchoredPosition(from->anchoredPosition());
  }
  own->SetSizeDelta(from->sizeDelta());
}

void RectTransformMirror::RemapReferences(const Engine::CloneMap& map) { map.Remap(target); }

}  // namespace Drovane
