#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// A marker placed in scenes where a winner pose stands.
class WinnerPosePoint : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, WinnerPosePoint)
  ENGINE_COMPONENT(WinnerPosePoint)
};

}  // namespace VantrelPuzzle::Battle
