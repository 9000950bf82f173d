/*
 * Gives the element another rectangle's size plus offsets, within optional limits. LateUpdate
 * compares the target with the stored width and height and leaves the element alone while neither
 * differs.
 */
#include "framework/ui/RectTransformSizeByTargetRectTransform.h"

#include "engine/CloneMap.h"
#include "engine/core/Mathf.h"

namespace Drovane {

void RectTransformSizeByTargetRectTransform::LateUpdate() {
  Engine::RectTransform* target = targetRectTr.Get();
  Engine::RectTransform* rt = RectTransform();
  if (!isUpdateOn || !target || !rt) return;
  bool widthChanged = false;
  if (target->sizeDelta().x != _prevW) {
    _prevW = target->rect().width;
    widthChanged = true;
  }
  bool changed = widthChanged;
  if (target->sizeDelta().y != _prevH) {
    _prevH = target->rect().height;
    changed = true;
  }
  if (!changed) return;
  // One changed axis is enough to write both; the other then uses its stored value.
  float w = changeW ? _prevW + offSetX : rt->rect().width;
  float h = changeH ? _prevH + offSetY : rt->rect().height;
  if (setMinMaxSize) {
    // The maximum is applied last, so it wins where minSize is larger than maxSize.
    w = Engine::Mathf::Min(Engine::Mathf::Max(w, minSize.x), maxSize.x);
    h = Engine::Mathf::Min(Engine::Mathf::Max(h, minSize.y), maxSize.y);
  }
  rt->SetSizeDelta({w, h});
}

void RectTransformSizeByTargetRectTransform::RemapReferences(const Engine::CloneMap& map) { map.Remap(targetRectTr); }

}  // namespace Drovane
