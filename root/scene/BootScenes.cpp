/*
 * Runs the start-up and restart sequences of the client. The native bootstrap instantiates the
 * main root asynchronously and continues in its completion callback; the other bootstrap starts
 * directly. Both create the platform manager and then load the login scene. The restart scene
 * takes the old root down over several coroutine steps before it loads the bootstrap scene again.
 */
#include "boot/PlatformManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "root/scene/LoginScene.h"
#include "network/NetworkController.h"
#include "root/scene/BootstrapNativeScene.h"
#include "root/scene/BootstrapScene.h"
#include "root/scene/MainRoot.h"
#include "root/scene/RestartScene.h"
#include "root/scene/VantrelLobbyScene.h"
#include "story/DialogueManager.h"

namespace Drovane {
namespace {

void StartLogin() {
  Engine::Log::Info("boot: loading the login scene");
  BaseSceneManager::Instance()->LoadScene<VantrelPuzzle::Lobby::LoginScene>(nullptr, SceneLoadingUIType::None,
                                                                           AssetCacheType::OutGame);
}

void CreatePlatformManager() {
  MainRoot* root = MainRoot::TryInstance();
  // Without a main root the platform manager is created with a null parent.
  VantrelPuzzle::Boot::PlatformManager::CreateInstance(root ? root->transform() : nullptr);
}

}  // namespace

void BootstrapNativeScene::Start() {
  Engine::Log::Info("boot: instantiating MainRoot");
  _rootLoad = Engine::Assets::InstantiateAsync(MainRoot::Address);
  _rootLoad.Completed([](const Engine::AsyncOperationHandle<Engine::GameObject>& h) {
    Engine::GameObject* go = h.Status() == Engine::AsyncOperationStatus::Succeeded ? h.Result() : nullptr;
    // An object that arrives without the MainRoot component counts as a failure too, and login is
    // never started on this path.
    if (!go || !go->GetComponent<MainRoot>()) {
      Engine::Log::Error("boot: \"MainRoot\" could not be instantiated" +
                         (h.IsValid() && !h.ErrorText().empty() ? ": " + h.ErrorText() : std::string()) +
                         "; stopping the client");
      BootFailed = true;
      Engine::Application::Quit();
      return;
    }
    Engine::Log::Info("boot: MainRoot ready");
    CreatePlatformManager();
    StartLogin();
  });
}

void BootstrapScene::Start() {
  Engine::Log::Info("boot: restart boot");
  InvariantCulture = true;
  CreatePlatformManager();
  StartLogin();
  // Start doesn't require a sound manager; the mixer is set up only if one exists.
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->InitMixer();
}

void RestartScene::Start() { StartCoroutine(_Restart()); }

Engine::Routine RestartScene::_Restart() {
  Engine::Log::Info("boot: restarting");
  VantrelLobbyScene::PrepareRestartGame();
  if (VantrelPuzzle::Story::DialogueManager::IsAssigned())
    VantrelPuzzle::Story::DialogueManager::Instance()->ClearDialogue();
  // Stays empty when there is no main root; the steps below then skip the teardown and still load
  // the scene.
  Engine::Ref<Engine::GameObject> root;
  if (MainRoot::IsAssigned()) root = MainRoot::Instance()->gameObject();
  // The connection back-off outlives the root it lives under.
  if (auto* network = VantrelPuzzle::Network::NetworkController::Instance()) network->CarryOverRestart();
  // The root is switched off first and destroyed only after a yield, with another yield before the
  // load, so shutdown, destruction and loading don't share one step.
  if (root) root->SetActive(false);
  co_yield nullptr;
  // Tested again because the object may have gone while the coroutine was waiting.
  if (root) Engine::Object::DestroyImmediate(root.Get());
  co_yield nullptr;
  Engine::SceneManager::LoadScene(BootstrapSceneName, Engine::LoadSceneMode::Single);
}

}  // namespace Drovane
