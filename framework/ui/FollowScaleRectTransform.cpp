/*
 * Recomputes the local scale each fixed step from the parent's scale, else from the target's size
 * relative to baseSize, else as one.
 */
#include "framework/ui/FollowScaleRectTransform.h"

#include "engine/CloneMap.h"

namespace Drovane {

void FollowScaleRectTransform::FixedUpdate() {
  Engine::Vector3 scale = Engine::Vector3::one();
  Engine::Transform* parent = transform()->parent();
  if (isSameToParent && parent && parent->localScale().x > 0.0f) {
    Engine::Vector3 ps = parent->localScale();
    // With scaleRate 1 and a parent scale of 2 this gives 0.5, and the two multiply back to 1.
    scale = {scaleRate / ps.x, scaleRate / ps.y, 1.0f};
  } else if (isFollowScaleTarget) {
    Engine::RectTransform* target = followTargetRectTr.Get();
    if (!target) return;
    Engine::Rect r = target->rect();
    scale = {r.width / baseSize.x * scaleRate, r.height / baseSize.y * scaleRate, 1.0f};
  }
  // Writes only a real change, not rounding noise.
  if ((transform()->localScale() - scale).sqrMagnitude() >= 1e-10f) transform()->SetLocalScale(scale);
}

void FollowScaleRectTransform::RemapReferences(const Engine::CloneMap& map) { map.Remap(followTargetRectTr); }

}  // namespace Drovane
