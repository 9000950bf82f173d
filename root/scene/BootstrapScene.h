#pragma once
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace Drovane {

// The boot after a restart (scene "Bootstrap", which holds a new root object).
class BootstrapScene : public BaseScene {
 public:
  ENGINE_TYPE_NAME_GLOBAL(BootstrapScene)
  ENGINE_COMPONENT(BootstrapScene)
  // The engine keeps no current culture (machine data always goes through
  // the invariant one); this records the switch the restart path makes.
  static inline bool InvariantCulture = false;
  void Start() override;
};

}  // namespace Drovane
