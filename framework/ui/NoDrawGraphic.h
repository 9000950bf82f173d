#pragma once
#include "engine/Graphic.h"

namespace Drovane {

// A touch target that draws nothing: a graphic for the pointer raycast only.
class NoDrawGraphic : public Engine::Graphic {
 public:
  ENGINE_COMPONENT(NoDrawGraphic)

  void SetMaterialDirty() {}
  void SetVerticesDirty() {}
};

}  // namespace Drovane
