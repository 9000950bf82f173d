#pragma once
#include "framework/ui/BasicPreferredSizeUI.h"

namespace Drovane {

// Keeps the element just beside the last letter of a text (or on the text
// with `isMiddleOn`).
class PositionByRealPreferredSize : public BasicPreferredSizeUI {
 public:
  ENGINE_COMPONENT(PositionByRealPreferredSize)

  bool isMiddleOn = false;
  bool isLeft = true;
  float offSet = 0.0f;
  float offSetY = 0.0f;
  bool changeAnchors = true;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Place();
};

}  // namespace Drovane
