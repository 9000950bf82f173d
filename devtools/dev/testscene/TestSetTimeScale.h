#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::DevTools {

// Sets the engine's time scale from a slider.
class TestSetTimeScale : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestSetTimeScale)
  ENGINE_COMPONENT(TestSetTimeScale)
  static void SetTimeScale(float timescale);
};

}  // namespace VantrelPuzzle::DevTools
