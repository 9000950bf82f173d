#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Engine {

// Draws the graphics of its object in gray while enabled. Recorded state only:
// the flag is the component's enabled switch.
class GrayOutEffect : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, GrayOutEffect)
  ENGINE_COMPONENT(GrayOutEffect)
  GrayOutEffect() = default;
  GrayOutEffect(const GrayOutEffect& other) = default;
};

}  // namespace Engine
