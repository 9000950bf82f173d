#pragma once
#include "engine/core/Vector2.h"
#include "framework/ui/BasicPreferredSizeUI.h"

namespace Drovane {

// Sizes the element after the real width and height of a text.
class RectTransformSizeByRealPreferredSize : public BasicPreferredSizeUI {
 public:
  ENGINE_COMPONENT(RectTransformSizeByRealPreferredSize)

  bool changeW = true;
  bool changeH = true;
  float offSetX = 0.0f;
  float offSetY = 0.0f;
  bool setMinMaxSize = false;
  Engine::Vector2 minSize;
  Engine::Vector2 maxSize;

  void LateUpdate() override;
};

}  // namespace Drovane
