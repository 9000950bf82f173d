#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// Keeps its object (with its children) across scene loads.
class DontDestroyOnLoad : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, DontDestroyOnLoad)
  ENGINE_COMPONENT(DontDestroyOnLoad)
  void Awake() override;
};

}  // namespace Drovane
