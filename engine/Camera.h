#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ICameraRenderer.h"
#include "engine/core/Color.h"
#include "engine/core/Plane.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A view onto the world as data: projection settings and the conversions
// between world, viewport and screen points. The screen size is the device's
// (engine/device/Screen.h). The main camera is the first enabled camera on an
// active object tagged "MainCamera".
class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;
  ~Camera() override;

  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  Color backgroundColor = Color::black();
  int cullingMask = -1;
  // Viewport rectangle in 0..1 of the screen.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

  // Draws the view for Render; none leaves it to the background colour.
  std::shared_ptr<ICameraRenderer> renderer;
  // The camera's view as a picture (sizes below 1 give an empty picture).
  Texture2D Render(int width, int height) const;

  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Screen points are pixels from the bottom-left; z is the distance in front
  // of the camera in world units.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // The six planes bounding the view, normals inward (a point inside is at a
  // signed distance of 0 or more from each): left, right, bottom, top, near, far.
  std::array<Plane, 6> CalculateFrustumPlanes() const;

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_COMPONENT(Camera)
};

}  // namespace Engine
