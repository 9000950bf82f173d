#pragma once
#include "engine/Texture2D.h"

namespace Engine {

class Camera;

// Draws what a camera sees into a width x height picture. The engine keeps
// scenes as data and draws nothing itself; a tool that needs a camera's pixels
// installs one of these on the camera.
class ICameraRenderer {
 public:
  virtual ~ICameraRenderer() = default;
  virtual Texture2D Render(const Camera& camera, int width, int height) = 0;
};

}  // namespace Engine
