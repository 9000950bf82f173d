/*
 * Adds a share of the followed transform's movement to this one, keeping any offset between them.
 */
#include "framework/ui/ConstraintUIPosition.h"

#include "engine/CloneMap.h"

namespace Drovane {

void ConstraintUIPosition::OnEnable() {
  // A fresh baseline, so movement made while disabled causes no jump.
  if (Engine::Transform* p = parent.Get()) _oldPosition = PositionOf(p);
}

void ConstraintUIPosition::LateUpdate() {
  Engine::Transform* p = parent.Get();
  if (!p) return;
  Engine::Vector3 now = PositionOf(p);
  // With weight 0.25, a move of 8 units shifts this element by 2.
  Engine::Vector3 delta = (now - _oldPosition) * weight;
  if (local)
    transform()->SetLocalPosition(transform()->localPosition() + delta);
  else
    transform()->SetPosition(transform()->position() + delta);
  _oldPosition = now;
}

void ConstraintUIPosition::RemapReferences(const Engine::CloneMap& map) { map.Remap(parent); }

}  // namespace Drovane
