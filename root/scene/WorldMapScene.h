#pragma once
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace Drovane {

// The world map's scene type. The map itself is a window of the lobby scene,
// so this scene adds nothing to the base scene's loading and start.
class WorldMapScene : public BaseScene {
 public:
  ENGINE_TYPE_NAME_GLOBAL(WorldMapScene)
  ENGINE_COMPONENT(WorldMapScene)
};

}  // namespace Drovane
