/*
 * Each frame activates one side of the card and deactivates the other, depending on where it
 * faces.
 */
#include "framework/ui/UITwoSide.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace Drovane {

void UITwoSide::Update() {
  Engine::Vector3 axis = sideType == SideType::XZ ? Engine::Vector3{0, 1, 0} : Engine::Vector3{0, 0, 1};
  // Edge-on gives a dot product of 0, which counts as back, so exactly one side is chosen.
  bool showBack = Engine::Vector3::Dot(axis, transform()->forward()) >= 0.0f;
  if (Engine::RectTransform* b = back.Get()) Utils::SetObjectActive(b->gameObject(), showBack);
  if (Engine::RectTransform* f = front.Get()) Utils::SetObjectActive(f->gameObject(), !showBack);
}

void UITwoSide::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(front);
  map.Remap(back);
}

}  // namespace Drovane
