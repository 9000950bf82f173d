#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// The application's first scene: loads "BootstrapNativeScene" straight from
// the asset system (not through the scene loader).
class FirstEmptyScene : public Engine::Component {
 public:
  ENGINE_TYPE_NAME_GLOBAL(FirstEmptyScene)
  ENGINE_COMPONENT(FirstEmptyScene)
  void Start() override;
};

}  // namespace Drovane
