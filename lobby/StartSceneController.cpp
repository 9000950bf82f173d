/*
 * Starts the asynchronous load of the Bootstrap scene when enabled and keeps the handle in the
 * component.
 */
#include "lobby/StartSceneController.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Lobby {

void StartSceneController::OnEnable() {
  Engine::Log::Info("start: loading Bootstrap");
  _load = Engine::Assets::LoadSceneAsync(BootstrapAddress, Engine::LoadSceneMode::Single);
}

}  // namespace VantrelPuzzle::Lobby
