#pragma once
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace VantrelPuzzle::Stage {

// The stage scene: no behaviour beyond the base scene.
class StageScene : public Drovane::BaseScene {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, StageScene)
  ENGINE_COMPONENT(StageScene)
};

}  // namespace VantrelPuzzle::Stage
