/*
 * Builds the planes that bound a camera's view as a free function, from the camera's public
 * settings and its transform. The arithmetic matches the Camera member of the same name, so a
 * change to one has to be made in the other for both to agree.
 */
#include "engine/CameraFrustum.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

namespace Engine {

std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera) {
  const Transform* t = camera.transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  const Vector3 forward = rotation * Vector3{0.0f, 0.0f, 1.0f};
  // A plane through `point` with the camera-space normal `local`.
  auto plane = [&](Vector3 local, Vector3 point) {
    // The side normals below are longer than 1, and unit length is what makes the plane distances
    // world units.
    const Vector3 normal = (rotation * local).normalized();
    return Plane{normal, -Vector3::Dot(normal, point)};
  };
  std::array<Plane, 6> planes;
  if (camera.orthographic) {
    const float halfH = camera.orthographicSize;
    // Size 5 at aspect 2 puts the side planes 10 units left and right of the camera.
    const float halfW = halfH * camera.aspect();
    const Vector3 right = rotation * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 up = rotation * Vector3{0.0f, 1.0f, 0.0f};
    planes[0] = plane({1.0f, 0.0f, 0.0f}, position - right * halfW);
    planes[1] = plane({-1.0f, 0.0f, 0.0f}, position + right * halfW);
    planes[2] = plane({0.0f, 1.0f, 0.0f}, position - up * halfH);
    planes[3] = plane({0.0f, -1.0f, 0.0f}, position + up * halfH);
  } else {
    // The side planes meet at the camera; each leans out by the half angle.
    const float tanH = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The field of view is vertical, so the aspect widens the tangent, not the angle: 90 degrees
    // at aspect 2 gives tanH 1 and tanW 2.
    const float tanW = tanH * camera.aspect();
    planes[0] = plane({1.0f, 0.0f, tanW}, position);
    planes[1] = plane({-1.0f, 0.0f, tanW}, position);
    planes[2] = plane({0.0f, 1.0f, tanH}, position);
    planes[3] = plane({0.0f, -1.0f, tanH}, position);
  }
  planes[4] = plane({0.0f, 0.0f, 1.0f}, position + forward * camera.nearClipPlane);
  // Faces back toward the camera, so that points nearer than the far distance count as inside.
  planes[5] = plane({0.0f, 0.0f, -1.0f}, position + forward * camera.farClipPlane);
  return planes;
}

}  // namespace Engine
