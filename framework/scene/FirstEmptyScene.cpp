/*
 * Requests the bootstrap scene once, when the component starts; single mode puts it in this
 * scene's place.
 */
#include "framework/scene/FirstEmptyScene.h"

#include "engine/SceneManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace Drovane {

void FirstEmptyScene::Start() {
  Engine::Log::Info("boot: first scene; loading BootstrapNativeScene");
  Engine::Assets::LoadSceneAsync("BootstrapNativeScene", Engine::LoadSceneMode::Single);
}

}  // namespace Drovane
