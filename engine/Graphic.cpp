/*
 * Hit-tests a graphic by the upright box around its world corners and keeps it in the input
 * raycast list while enabled.
 */
#include "engine/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace Engine {

// The raycast list holds raw pointers, so this one must leave it before the memory goes.
Graphic::~Graphic() { Input::UnregisterGraphic(this); }

bool Graphic::RaycastContains(Vector2 p) const {
  auto* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
  if (!rt) return false;
  auto c = rt->GetWorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (auto& v : c) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

void Graphic::OnEnable() { Input::RegisterGraphic(this); }
void Graphic::OnDisable() { Input::UnregisterGraphic(this); }

}  // namespace Engine
