/*
 * Answers size and hit-test questions from the shown sprite, the canvas groups and the canvas, and
 * can resize its rectangle to fit that sprite.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

float Image::preferredWidth() const {
  const SpritePtr& s = activeSprite();
  // A sprite 200 wide with a multiplier of 2 prefers 100; without a sprite the result is 0.
  return s ? s->rect.width / pixelsPerUnitMultiplier : 0.0f;
}

float Image::preferredHeight() const {
  const SpritePtr& s = activeSprite();
  return s ? s->rect.height / pixelsPerUnitMultiplier : 0.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
  if (!rt || !activeSprite()) return;
  // The anchors are brought together first, because between separate anchors the size delta is
  // added to their span instead of being the size itself.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

bool Image::RaycastContains(Vector2 screenPosition) const {
  return CanvasGroup::AllowsRaycast(this) && Graphic::RaycastContains(screenPosition);
}

int Image::RaycastSortOrder() const { return Canvas::SortOrderFor(this); }

}  // namespace Engine
