#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Engine {

// The simple one-clip animation component: Play starts its default clip
// (recorded; nothing is sampled).
class Animation : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, Animation)
  ENGINE_COMPONENT(Animation)

  std::string clip;
  bool Play() {
    ++playCount;
    return !clip.empty();
  }
  int playCount = 0;
};

}  // namespace Engine
