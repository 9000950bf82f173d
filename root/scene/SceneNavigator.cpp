/*
 * Carries out the screens' navigation requests, deciding between changing what the current scene
 * shows and loading another one. A lobby request made inside the lobby becomes a ShowPage call;
 * from elsewhere it loads the lobby with the page as its scene parameter. The collection shortcuts
 * work only inside the lobby and do nothing elsewhere. The state queries share local helpers that
 * differ in one point: Started rejects a scene that is still loading, while CurrentLobby accepts
 * it.
 */
#include "root/scene/SceneNavigator.h"

#include <memory>

#include "PellowEnums.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "framework/scene/UILoading.h"
#include "framework/ui/UIManager.h"
#include "hero/collection/UICollection.h"
#include "lobby/CharacterGachaScene.h"
#include "lobby/ContentsUnlockManager.h"
#include "scenenav/GameSceneShotCut.h"
#include "root/scene/MainRoot.h"
#include "root/scene/TotalWarScene.h"
#include "root/scene/VantrelLobbyScene.h"
#include "stage/StageWindows.h"

namespace Drovane {
namespace {

BaseSceneManager* Loader() { return BaseSceneManager::Instance(); }

VantrelLobbyScene* Lobby() {
  BaseSceneManager* loader = BaseSceneManager::TryInstance();
  if (!loader || !loader->IsSceneType<VantrelLobbyScene>()) return nullptr;
  return dynamic_cast<VantrelLobbyScene*>(loader->CurrentScene.Get());
}

// The current scene as T once it has finished loading.
template <class T>
T* Started() {
  BaseSceneManager* loader = BaseSceneManager::TryInstance();
  if (!loader || loader->IsLoading()) return nullptr;
  return dynamic_cast<T*>(loader->CurrentScene.Get());
}

// The current scene as the lobby, loading or not.
VantrelLobbyScene* CurrentLobby() {
  BaseSceneManager* loader = BaseSceneManager::TryInstance();
  return loader ? dynamic_cast<VantrelLobbyScene*>(loader->CurrentScene.Get()) : nullptr;
}

void CloseLoadingWindow() {
  if (UIManager::IsAssigned()) UIManager::Instance()->CloseUI<UILoading>();
}

LobbySceneParam Page(LobbyPage page) {
  LobbySceneParam p;
  p.page = page;
  return p;
}

// The tab is chosen in the show-end callback because the collection window is not there before.
// ShowPage also runs that callback when the window could not be shown, hence the null check on
// GetUI.
void ShowCollectionTab(void (VantrelPuzzle::Collection::UICollection::*tab)()) {
  VantrelLobbyScene* lobby = Lobby();
  if (!lobby) return;
  lobby->ShowPage(Page(LobbyPage::Collection), [tab] {
    if (!UIManager::IsAssigned()) return;
    if (auto* collection = UIManager::Instance()->GetUI<VantrelPuzzle::Collection::UICollection>()) (collection->*tab)();
  });
}

}  // namespace

SceneNavigator& SceneNavigator::Shared() {
  static SceneNavigator navigator;
  return navigator;
}

void SceneNavigator::EnterVantrelLobbyScene(const LobbySceneParam& lobbySceneParam, SceneLoadingUIType loadingType) {
  if (VantrelLobbyScene* lobby = Lobby()) {
    if (loadingType == SceneLoadingUIType::Loading) {
      // The wait for the loading window takes time in which the lobby may be destroyed; the
      // reference then reads null and the page request is dropped.
      Engine::Ref<VantrelLobbyScene> keep(lobby);
      GameSceneShotCut::_WaitLoadingUI([keep, lobbySceneParam] {
        // CloseLoadingWindow is handed over as the show-end callback, so the loading window covers
        // the page until it is ready.
        if (VantrelLobbyScene* l = keep.Get()) l->ShowPage(lobbySceneParam, &CloseLoadingWindow);
      }).Forget();
    } else {
      lobby->ShowPage(lobbySceneParam, {});
    }
    return;
  }
  // loadingType only chooses between the two paths inside the lobby; a real scene load uses the
  // Loading screen whatever was asked. The parameter is copied to the heap because the load
  // outlasts the caller's reference.
  Loader()->LoadScene<VantrelLobbyScene>(std::make_shared<LobbySceneParam>(lobbySceneParam),
                                         SceneLoadingUIType::Loading, AssetCacheType::OutGame);
}

void SceneNavigator::EnterUIVantrelDexEquipItem() {
  ShowCollectionTab(&VantrelPuzzle::Collection::UICollection::ClickEquipmentCollection);
}

void SceneNavigator::EnterUIVantrelDexMount() {
  ShowCollectionTab(&VantrelPuzzle::Collection::UICollection::ClickCharacterCollection);
}

void SceneNavigator::EnterMainShop(PellowBase::ItemType shopShotCut) {
  using VantrelPuzzle::Lobby::ContentsUnlockManager;
  // A locked shop shows its unlock information instead, and the current page stays as it is.
  if (!ContentsUnlockManager::IsUnlock(VantrelPuzzle::Data::ContentsType::Shop)) {
    ContentsUnlockManager::ShowContentsUnlockInfo(VantrelPuzzle::Data::ContentsType::Shop);
    return;
  }
  LobbySceneParam p = Page(LobbyPage::MainShop);
  p.shopShotCutTarget = shopShotCut;
  EnterVantrelLobbyScene(p, SceneLoadingUIType::Loading);
}

void SceneNavigator::EnterTotalWarScene() {
  BaseSceneManager* loader = Loader();
  // Inside the total war scene only the window is reopened, which spares a second load of the same
  // scene.
  if (loader->IsSceneType<TotalWarScene>()) {
    if (auto* scene = dynamic_cast<TotalWarScene*>(loader->CurrentScene.Get())) scene->OpenTotalWarUI();
    return;
  }
  loader->LoadScene<TotalWarScene>(nullptr, SceneLoadingUIType::Loading, AssetCacheType::OutGame);
}

void SceneNavigator::EnterCharacterGachaScene() {
  Engine::Log::Info("가챠 씬 로드 시작");
  Loader()->LoadScene<VantrelPuzzle::Lobby::CharacterGachaScene>(nullptr, SceneLoadingUIType::Loading,
                                                                  AssetCacheType::OutGame);
}

void SceneNavigator::EnterMapSelectWindow() { UIManager::Instance()->Show<VantrelPuzzle::Stage::UIWorldMapSelect>(); }

Engine::Transform* SceneNavigator::MainRootTransform() const {
  return MainRoot::IsAssigned() ? MainRoot::Instance()->transform() : nullptr;
}

// Empty while a scene is loading, even if the lobby already holds a page, and empty in other
// scenes.
std::optional<LobbyPage> SceneNavigator::StartedLobbyPage() const {
  if (VantrelLobbyScene* lobby = Started<VantrelLobbyScene>()) return lobby->CurrentPage();
  return std::nullopt;
}

bool SceneNavigator::InLobbyScene() const {
  return CurrentLobby() != nullptr;
}

bool SceneNavigator::TotalWarSceneStarted() const { return Started<TotalWarScene>() != nullptr; }

// Accepts a lobby that is still loading, because its first ShowPage runs during the load. Outside
// the lobby the request is dropped.
void SceneNavigator::SetLobbySceneViewType(LobbySceneViewType viewType) {
  if (VantrelLobbyScene* lobby = CurrentLobby()) lobby->SetSceneViewType(viewType);
}

Engine::Camera* SceneNavigator::RanchBuildingHudUICamera() const {
  VantrelLobbyScene* lobby = CurrentLobby();
  return lobby ? lobby->ranchBuildingHudUICamera.Get() : nullptr;
}

}  // namespace Drovane
