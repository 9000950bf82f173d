#pragma once
#include "engine/core/TypeName.h"
#include "framework/scene/BaseSceneManager.h"

namespace Drovane {

// The scene loader under the root object: its loading screen is UILoading.
class GameSceneManager : public BaseSceneManager {
 public:
  ENGINE_TYPE_NAME(Drovane, GameSceneManager)
  ENGINE_COMPONENT(GameSceneManager)

  // Shows UILoading and waits until it is initialised; when the window cannot
  // be shown, logs and goes on without a loading screen.
  Engine::Routine _LoadLoadingUI(SceneLoadData sceneLoadData) override;
  // Closes UILoading (if it is still there) and releases the Loading cache type.
  void CloseLoadingUI() override;
};

}  // namespace Drovane
