#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sprite/baking/FrameTrim.h"
#include "sprite/baking/SpriteGeneratorManager.h"

namespace Quill::TwoD {

// Writes the clip of one baked direction, "<animPath>/<animName><direction>.anim":
// a JSON document that shows the body, shadow and colour sprites, frame by
// frame, on the renderers at their object paths:
//   "animation", "direction", "frameRate", "duration", "loop",
//   "spritePackingTag", "renderers": {"body", "shadow", "color"} (object paths),
//   "rect": the direction's crop [x, y, w, h], "gamePlane", "shadowType",
//   "fakeShadowSprite", "planeRotation": the renderers' local Euler angles that
//   lay the sprites on the game plane (null: the output object's own),
//   "frames": [{"body", "shadow", "color"}] asset-relative sprite paths, null
//   where a frame has no such sprite.
// With the FakeShadowEllipse shadow type every frame's shadow is the fake
// shadow sprite: an ellipse that stays under the model whatever it does.
class AnimationGenerator {
 public:
  int direction = 0;
  std::string spritePackingTag;
  QuillRect rect;
  SpriteGeneratorManager::GamePlane gamePlane = SpriteGeneratorManager::GamePlane::XZ;
  SpriteGeneratorManager::ShadowType shadowType = SpriteGeneratorManager::ShadowType::NoShadow;
  std::string fakeShadowSprite;

  // `body`, `shadow` and `color` hold one entry per frame (empty: none).
  // Written through a temporary file renamed into place; false and `error`
  // when it cannot be written.
  bool GenerateSpriteAnimation(float animLength, float frameRate, bool loop, const std::vector<std::string>& body,
                               const std::string& bodyPath, const std::vector<std::string>& shadow,
                               const std::string& shadowPath, const std::filesystem::path& animPath,
                               const std::string& animName, const std::vector<std::string>& color,
                               const std::string& colorPath, std::string* error = nullptr) const;

  // The renderers' local Euler angles for a game plane; false for a plane
  // that keeps the output object's own rotation.
  static bool PlaneRotation(SpriteGeneratorManager::GamePlane plane, float (&euler)[3]);
};

}  // namespace Quill::TwoD
