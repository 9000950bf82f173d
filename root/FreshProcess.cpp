#include "root/FreshProcess.h"

#include "boot/BootSettings.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentDelivery.h"
#include "engine/device/Application.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/scene/BaseSceneManager.h"
#include "root/scene/BootstrapNativeScene.h"
#include "root/scene/VantrelLobbyScene.h"

namespace VantrelPuzzle::DevTools {

void StartFreshProcess(const std::string& dir, int lobbyPort) {
  Engine::World::Reset();
  Engine::Assets::ResetForTests();
  Engine::Application::ResetForTests();
  Engine::Application::SetPersistentDataPath(dir + "/config");
  Engine::Application::SetTemporaryCachePath(dir + "/cache");
  Engine::ContentDelivery::SetCacheFolder(dir + "/cache/bundles");
  Engine::PlayerPrefs::SetStoragePath(dir + "/config/settings.json");
  Engine::PlayerPrefs::ResetForTests();
  Drovane::BaseSceneManager::LoadHistory() = {};
  // A process that booted before starts as a first lobby entry again.
  Drovane::VantrelLobbyScene::PrepareRestartGame();
  Drovane::BootstrapNativeScene::BootFailed = false;
  Boot::BootSettings::serverType = Network::ServerType::LocalHost;
  Boot::BootSettings::lobbyHost = "127.0.0.1";
  Boot::BootSettings::lobbyPort = lobbyPort;
}

}  // namespace VantrelPuzzle::DevTools
