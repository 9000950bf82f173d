#pragma once
#include "engine/Component.h"
#include "engine/core/Vector2.h"

namespace Drovane {

// Grows its rectangle on one axis so the picture keeps its aspect, when enabled.
class ForceImageFillUp : public Engine::Component {
 public:
  ENGINE_COMPONENT(ForceImageFillUp)

  Engine::Vector2 imageSize{1.0f, 1.0f};

  void OnEnable() override;
};

}  // namespace Drovane
