/*
 * On enable, compares the rectangle's aspect with that of imageSize and resizes one axis: the
 * height if the rectangle is relatively wider, the width if it is narrower.
 */
#include "framework/ui/ForceImageFillUp.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/core/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Drovane {

void ForceImageFillUp::OnEnable() {
  Engine::RectTransform* rt = gameObject()->rectTransform();
  if (!rt || imageSize.y == 0.0f) return;
  Engine::Rect r = rt->rect();
  if (Engine::Mathf::Approximately(r.width, imageSize.x) && Engine::Mathf::Approximately(r.height, imageSize.y)) return;
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  // Read again, since the rebuild may have changed the size.
  r = rt->rect();
  const float a = imageSize.x / imageSize.y;
  const float ratio = r.width / r.height;
  if (a < ratio) {
    // An imageSize of 1 by 1 in a 200 by 100 rectangle gives a height of 200.
    rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, Engine::Mathf::Max(r.width / a, r.width));
  } else if (a > ratio) {
    rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, Engine::Mathf::Max(a * r.height, r.height));
  }
}

}  // namespace Drovane
