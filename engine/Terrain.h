#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Engine {

// A terrain as data: only whether it is drawn.
class Terrain : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, Terrain)
  ENGINE_COMPONENT(Terrain)
};

}  // namespace Engine
