#pragma once
#include <vector>

#include "engine/ui/Sprite.h"
#include "framework/ui/InfinitySliderBase.h"

namespace Drovane {

// The infinite gauge drawn with one sprite per layer.
class InfinitySliderBySprite : public InfinitySliderBase {
 public:
  ENGINE_COMPONENT(InfinitySliderBySprite)
  std::vector<Engine::SpritePtr> sprites;

 protected:
  void OnValueUpdated() override;
};

}  // namespace Drovane
