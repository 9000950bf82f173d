#pragma once
#include "engine/Component.h"
#include "engine/ui/Sprite.h"

namespace Drovane {

// Stretches a sprite over the main camera's view, at start.
class FullscreenSprite : public Engine::Component {
 public:
  ENGINE_COMPONENT(FullscreenSprite)

  bool KeepAspectRatio = false;
  // The object's drawn sprite (the engine has no sprite renderer to read it from).
  Engine::SpritePtr sprite;

  void Start() override;
};

}  // namespace Drovane
