/*
 * Scales the sprite once, at start, by dividing the world position of the screen's far corner by
 * the sprite's half size.
 */
#include "framework/ui/FullscreenSprite.h"

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/core/Mathf.h"
#include "engine/device/Screen.h"

namespace Drovane {

void FullscreenSprite::Start() {
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera || !sprite) return;
  const float depth = transform()->position().z - camera->transform()->position().z;
  const Engine::Vector3 corner = camera->ScreenToWorldPoint(
      {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()), depth});
  const Engine::Vector3 extents = sprite->boundsSize() * 0.5f;
  // A sprite without width or height would cause a division by zero below.
  if (extents.x == 0.0f || extents.y == 0.0f) return;
  float sx = corner.x / extents.x;
  float sy = corner.y / extents.y;
  // Using one factor for both axes avoids distortion: 2 and 3 both become 3.
  if (KeepAspectRatio) sx = sy = Engine::Mathf::Max(sx, sy);
  transform()->SetLocalScale({sx, sy, 1.0f});
}

}  // namespace Drovane
