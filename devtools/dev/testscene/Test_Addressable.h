#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::DevTools {

// An empty component the asset-loading test scene carries to mark itself.
class Test_Addressable : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, Test_Addressable)
  ENGINE_COMPONENT(Test_Addressable)
};

}  // namespace VantrelPuzzle::DevTools
