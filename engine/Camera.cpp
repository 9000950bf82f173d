/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras
 * from which the main one is found. World and screen points convert by way of viewport space,
 * where the view spans 0 to 1 on both axes. The projection fields and the viewport rectangle are
 * read on each call, so changes to them take effect at once.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/device/Screen.h"

namespace Engine {
namespace {
// Cameras stand in the order they were enabled, which decides between several tagged as main.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cams;
  return cams;
}
}  // namespace

// Erasing here too keeps a dangling pointer out of the list if the camera dies while still
// enabled; erasing twice does no harm.
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() {
  auto& c = Enabled();
  if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
  for (Camera* c : Enabled()) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the loop.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

int Camera::pixelWidth() const { return static_cast<int>(std::lround(Screen::Width() * rect.width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(Screen::Height() * rect.height)); }
float Camera::aspect() const {
  int h = pixelHeight();
  // A view of no height counts as square, which avoids a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Transform* t = transform();
  // Camera space: the camera looks along its forward axis.
  Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
  } else {
    // A point level with the camera gets a tiny depth so that the division stays finite. Behind
    // the camera the depth is negative and x and y come out mirrored, so callers should check the
    // sign of the returned z.
    float d = local.z != 0.0f ? local.z : 1e-6f;
    halfH = d * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  }
  halfW = halfH * aspect();
  // With orthographicSize 5 and aspect 2 the half width is 10, so a point 5 units to the right
  // gives 5 / 20 + 0.5 = 0.75.
  return {local.x / (2.0f * halfW) + 0.5f, local.y / (2.0f * halfH) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  Transform* t = transform();
  // In perspective the view's extent grows with the depth, so at z 0 every viewport point lands on
  // the camera's own position.
  float halfH = orthographic ? orthographicSize : vp.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float halfW = halfH * aspect();
  Vector3 local{(vp.x - 0.5f) * 2.0f * halfW, (vp.y - 0.5f) * 2.0f * halfH, vp.z};
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
  return {(rect.x + vp.x * rect.width) * static_cast<float>(Screen::Width()),
          (rect.y + vp.y * rect.height) * static_cast<float>(Screen::Height()), vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  float ox = rect.x * static_cast<float>(Screen::Width()), oy = rect.y * static_cast<float>(Screen::Height());
  // The viewport's corner is taken off first: on a screen 1000 wide with rect.x 0.5 and width 0.5,
  // pixel 750 gives (750 - 500) / 500 = 0.5. A view without pixels gives 0.
  return {w > 0 ? (s.x - ox) / w : 0.0f, h > 0 ? (s.y - oy) / h : 0.0f, s.z};
}

Texture2D Camera::Render(int width, int height) const {
  if (width < 1 || height < 1) return {};
  if (renderer) return renderer->Render(*this, width, height);
  return Texture2D(width, height, backgroundColor);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
  const Transform* t = transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  const Vector3 forward = rotation * Vector3{0.0f, 0.0f, 1.0f};
  // A plane through `point` with the camera-space normal `local`.
  auto plane = [&](Vector3 local, Vector3 point) {
    const Vector3 normal = (rotation * local).normalized();
    // The offset puts `point` at distance 0. For a camera at the origin looking along +z, a near
    // plane at 0.3 has normal (0, 0, 1) and offset -0.3.
    return Plane{normal, -Vector3::Dot(normal, point)};
  };
  std::array<Plane, 6> planes;
  if (orthographic) {
    const float halfH = orthographicSize;
    const float halfW = halfH * aspect();
    const Vector3 right = rotation * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 up = rotation * Vector3{0.0f, 1.0f, 0.0f};
    planes[0] = plane({1.0f, 0.0f, 0.0f}, position - right * halfW);
    planes[1] = plane({-1.0f, 0.0f, 0.0f}, position + right * halfW);
    planes[2] = plane({0.0f, 1.0f, 0.0f}, position - up * halfH);
    planes[3] = plane({0.0f, -1.0f, 0.0f}, position + up * halfH);
  } else {
    // The side planes meet at the camera; each leans out by the half angle.
    const float tanH = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanW = tanH * aspect();
    // The normal is perpendicular to the view's edge: at 90 degrees and aspect 1 the left edge
    // runs along (-1, 0, 1), and its dot product with (1, 0, 1) is 0.
    planes[0] = plane({1.0f, 0.0f, tanW}, position);
    planes[1] = plane({-1.0f, 0.0f, tanW}, position);
    planes[2] = plane({0.0f, 1.0f, tanH}, position);
    planes[3] = plane({0.0f, -1.0f, tanH}, position);
  }
  planes[4] = plane({0.0f, 0.0f, 1.0f}, position + forward * nearClipPlane);
  planes[5] = plane({0.0f, 0.0f, -1.0f}, position + forward * farClipPlane);
  return planes;
}

}  // namespace Engine
