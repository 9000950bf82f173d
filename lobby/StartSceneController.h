#pragma once
#include "engine/Component.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Lobby {

// The start scene's only job: load "Bootstrap" in single mode (it replaces
// every loaded scene), activated on load. Nothing waits for the result; the
// engine's scene loads take no priority, so the load priority 100 has no form here.
class StartSceneController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, StartSceneController)
  ENGINE_COMPONENT(StartSceneController)
  static constexpr const char* BootstrapAddress = "Bootstrap";

 protected:
  void OnEnable() override;

 private:
  Engine::AsyncOperationHandle<Engine::SceneInstance> _load;
};


}  // namespace VantrelPuzzle::Lobby
