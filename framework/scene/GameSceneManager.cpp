/*
 * Supplies UILoading as the screen of a scene load: the base routine awaits _LoadLoadingUI, then
 * feeds the window through _loadingUI, and CloseLoadingUI takes it down.
 */
#include "framework/scene/GameSceneManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/scene/UILoading.h"
#include "framework/ui/UIManager.h"

namespace Drovane {

Engine::Routine GameSceneManager::_LoadLoadingUI(SceneLoadData) {
  _loadingUI.Reset();
  // Shared, because the failure callback may run after this frame is gone; the loop below waits
  // for either this flag or the window.
  auto failed = std::make_shared<bool>(false);
  Engine::Ref<GameSceneManager> self(this);
  UIManager::Instance()->Show<UILoading>(
      [self](UILoading* window) {
        window->InitLoading();
        if (GameSceneManager* m = self.Get()) m->_loadingUI = window;
        window->SetProgress(0.0f);
      },
      {}, false, [failed] { *failed = true; });
  while (!_loadingUI.IsAssigned() && !*failed) co_yield nullptr;
  if (*failed) {
    Engine::Log::Error("scene: the loading screen UILoading could not be shown; loading without it");
    co_return;
  }
  while (LoadingUI() && !LoadingUI()->IsInitComplete()) co_yield nullptr;
}

void GameSceneManager::CloseLoadingUI() {
  // A dynamic_cast of null gives null, so a second close skips the window.
  if (auto* window = dynamic_cast<UILoading*>(_loadingUI.Get()); window && UIManager::IsAssigned())
    UIManager::Instance()->CloseUI(window);
  if (AddressablesManager::IsAssigned()) AddressablesManager::Instance()->ReleaseCache(AssetCacheType::Loading);
  _loadingUI.Reset();
}

}  // namespace Drovane
