#pragma once
#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace Engine {

// A picture as an asset value: its place on a texture, pivot and border, no
// pixels. Widgets share sprites through SpritePtr; identity is the pointer.
struct Sprite {
  std::string name;
  std::string id;             // asset id (GUID or address) when loaded from the catalog
  std::string textureName;
  Rect rect{0, 0, 100, 100};  // pixels on the texture
  Vector2 pivot{50, 50};      // pixels from the rect's bottom-left corner
  Vector4 border;             // left, bottom, right, top, in pixels (sliced drawing)
  float pixelsPerUnit = 100.0f;

  static std::shared_ptr<const Sprite> Create(std::string name, Rect rect, Vector2 normalizedPivot = {0.5f, 0.5f},
                                              float pixelsPerUnit = 100.0f) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->rect = rect;
    s->pivot = {rect.width * normalizedPivot.x, rect.height * normalizedPivot.y};
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }

  Vector2 size() const { return rect.size(); }
  // Local-space box in world units around the pivot, as a renderer would draw it.
  Vector3 boundsCenter() const {
    return {(rect.width * 0.5f - pivot.x) / pixelsPerUnit, (rect.height * 0.5f - pivot.y) / pixelsPerUnit, 0.0f};
  }
  Vector3 boundsSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit, 0.0f}; }
  Vector3 boundsMin() const { return boundsCenter() - boundsSize() * 0.5f; }
  Vector3 boundsMax() const { return boundsCenter() + boundsSize() * 0.5f; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
