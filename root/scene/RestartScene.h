#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// Tears the root object down in a scene of its own, then loads "Bootstrap".
class RestartScene : public Engine::Component {
 public:
  ENGINE_TYPE_NAME_GLOBAL(RestartScene)
  ENGINE_COMPONENT(RestartScene)
  static constexpr const char* BootstrapSceneName = "Bootstrap";
  void Start() override;

 private:
  Engine::Routine _Restart();
};

}  // namespace Drovane
