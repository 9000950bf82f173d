/*
 * Sizes the element to the measured text plus offsets, in LateUpdate, when the measurement has
 * changed.
 */
#include "framework/ui/RectTransformSizeByRealPreferredSize.h"

#include "engine/core/Mathf.h"

namespace Drovane {

void RectTransformSizeByRealPreferredSize::LateUpdate() {
  if (!isUpdateOn) return;
  Measure();
  Engine::RectTransform* rt = RectTransform();
  if (!_changed || !rt) return;
  float w = changeW ? _prevW + offSetX : rt->sizeDelta().x;
  float h = changeH ? _prevH + offSetY : rt->sizeDelta().y;
  if (setMinMaxSize) {
    // The maximum is applied last: 180 plus an offset of 20, with a maximum of 150, gives 150.
    w = Engine::Mathf::Min(Engine::Mathf::Max(w, minSize.x), maxSize.x);
    h = Engine::Mathf::Min(Engine::Mathf::Max(h, minSize.y), maxSize.y);
  }
  rt->SetSizeDelta({w, h});
}

}  // namespace Drovane
