#pragma once
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace VantrelPuzzle::Lobby {

// The title scene: no behaviour beyond the base scene.
class TitleScene : public Drovane::BaseScene {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, TitleScene)
  ENGINE_COMPONENT(TitleScene)
};

}  // namespace VantrelPuzzle::Lobby
