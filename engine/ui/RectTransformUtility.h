#pragma once
#include "engine/core/Vector2.h"

namespace Engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The point of the rectangle's plane under a screen point (pixels from the
  // bottom-left), in the rectangle's local space. No camera: an overlay
  // canvas, screen and world points coincide. False without a rectangle.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
};

}  // namespace Engine
