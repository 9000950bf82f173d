/*
 * Moves the element to its target's position plus offSetPos, in LateUpdate, when the target's x or
 * y differs from the last one used.
 */
#include "framework/ui/PositionByTargetObjPosition.h"

#include "engine/CloneMap.h"

namespace Drovane {

void PositionByTargetObjPosition::LateUpdate() {
  Engine::RectTransform* target = targetRectTr.Get();
  Engine::RectTransform* rt = RectTransform();
  if (!isUpdateOn || !target || !rt) return;
  Engine::Vector3 pos = target->position();
  if (pos.x == _prevTargetPos.x && pos.y == _prevTargetPos.y) return;
  // The world position is set first and replaces the old offset, so offsets do not pile up.
  rt->SetPosition(pos);
  rt->SetAnchoredPosition(rt->anchoredPosition() + offSetPos);
  _prevTargetPos = {pos.x, pos.y};
}

void PositionByTargetObjPosition::RemapReferences(const Engine::CloneMap& map) { map.Remap(targetRectTr); }

}  // namespace Drovane
