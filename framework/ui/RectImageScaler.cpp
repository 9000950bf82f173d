/*
 * Sizes a picture to cover its parent while keeping its aspect. Enabling only sets a flag, and the
 * next LateUpdate does the fitting once.
 */
#include "framework/ui/RectImageScaler.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace Drovane {

void RectImageScaler::LateUpdate() {
  if (!_reserve) return;
  Fit();
  _reserve = false;
}

void RectImageScaler::Fit() {
  if (!rectTransform_this.IsAssigned()) rectTransform_this = gameObject()->rectTransform();
  if (!rectTransform_parent.IsAssigned() && gameObject()->parent()) {
    rectTransform_parent = gameObject()->parent()->rectTransform();
  }
  Engine::RectTransform* own = rectTransform_this.Get();
  Engine::RectTransform* parent = rectTransform_parent.Get();
  if (!own || !parent || imageSize.y == 0.0f) return;
  const Engine::Rect p = parent->rect();
  const float a = imageSize.x / imageSize.y;
  // A picture narrower than the parent takes the full width and overflows in height: a square one
  // in a 1920 by 1080 parent becomes 1920 by 1920.
  if (a < p.width / p.height)
    own->SetSizeDelta({p.width, p.width / a});
  else
    own->SetSizeDelta({p.height * a, p.height});
}

void RectImageScaler::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(rectTransform_parent);
  map.Remap(rectTransform_this);
}

}  // namespace Drovane
