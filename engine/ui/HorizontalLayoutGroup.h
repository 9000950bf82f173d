#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Engine {

// Lines its children up left to right, as data: owners switch it off while
// they place children by hand and on again to hand them back.
class HorizontalLayoutGroup : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, HorizontalLayoutGroup)
  ENGINE_COMPONENT(HorizontalLayoutGroup)

  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
};

}  // namespace Engine
