/*
 * Maps a screen point to a rectangle's local space by first finding the world point on the
 * rectangle's plane, through the camera if one is given.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/Camera.h"
#include "engine/RectTransform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  // The output is left untouched on this path, so callers must check the result before using it.
  if (!rect) return false;
  const float planeZ = rect->position().z;
  Vector3 world{screenPoint.x, screenPoint.y, planeZ};
  if (camera) {
    // The camera looks along +z: the screen point at the plane's depth.
    const float depth = planeZ - camera->transform()->position().z;
    world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    // Pins the point to the plane exactly, so rounding in the camera's conversion does not reach
    // the local point.
    world.z = planeZ;
  }
  const Vector3 local = rect->InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

}  // namespace Engine
