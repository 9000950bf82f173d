#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// A marker component staged scenes may carry; it has no fields or behaviour.
class InGameTimeLineController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, InGameTimeLineController)
  ENGINE_COMPONENT(InGameTimeLineController)
};

}  // namespace VantrelPuzzle
