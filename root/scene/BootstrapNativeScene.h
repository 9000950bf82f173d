#pragma once
#include "engine/GameObject.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace Drovane {

// Instantiates "MainRoot", then creates the platform manager under it and
// loads the login scene. When "MainRoot" cannot be made the client stops
// with a failure status (BootFailed, and the application asked to quit).
class BootstrapNativeScene : public BaseScene {
 public:
  ENGINE_TYPE_NAME_GLOBAL(BootstrapNativeScene)
  ENGINE_COMPONENT(BootstrapNativeScene)
  static inline bool BootFailed = false;
  void Start() override;

 private:
  // Held so the instantiation lives until it arrives.
  Engine::AsyncOperationHandle<Engine::GameObject> _rootLoad;
};

}  // namespace Drovane
