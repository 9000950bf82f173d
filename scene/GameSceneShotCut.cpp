/*
 * Turns a jump request into a lobby page, a scene load or a window. The lobby jumps fill a
 * LobbySceneParam and pass it to _EnterVantrelLobbyScene, which shows the page in place when the
 * lobby is the current scene and otherwise loads the lobby with the parameter. The collection tab
 * jumps act in ShowPage's callback instead. Nothing is stored here: the path taken depends on the
 * scene manager's current scene at the time of the call.
 */
#include "scene/GameSceneShotCut.h"

#include <memory>

#include "PellowEnums.h"
#include "engine/SceneManager.h"
#include "engine/core/Log.h"
#include "framework/scene/UILoading.h"
#include "framework/ui/UIManager.h"
#include "hero/collection/UICollection.h"
#include "lobby/CharacterGachaScene.h"
#include "lobby/ContentsUnlockManager.h"
#include "scene/TotalWarScene.h"
#include "scene/VantrelLobbyScene.h"
#include "stage/StageWindows.h"

namespace Drovane {
namespace {

BaseSceneManager* Loader() { return BaseSceneManager::Instance(); }

// Null unless the lobby is the current scene; the cast also yields null when CurrentScene holds no
// object, so callers need this one test.
VantrelLobbyScene* Lobby() {
  BaseSceneManager* loader = Loader();
  if (!loader || !loader->IsSceneType<VantrelLobbyScene>()) return nullptr;
  return dynamic_cast<VantrelLobbyScene*>(loader->CurrentScene.Get());
}

void CloseLoadingWindow() {
  if (UIManager::IsAssigned()) UIManager::Instance()->CloseUI<UILoading>();
}

LobbySceneParam Page(LobbyPage page) {
  LobbySceneParam p;
  p.page = page;
  return p;
}

// Outside the lobby this does nothing, unlike the page jumps, which load the lobby. The tab's
// member function is called from the callback, where the collection window is looked up afresh and
// skipped when absent.
void ShowCollectionTab(void (VantrelPuzzle::Collection::UICollection::*tab)()) {
  VantrelLobbyScene* lobby = Lobby();
  if (!lobby) return;
  lobby->ShowPage(Page(LobbyPage::Collection), [tab] {
    if (!UIManager::IsAssigned()) return;
    if (auto* collection = UIManager::Instance()->GetUI<VantrelPuzzle::Collection::UICollection>()) (collection->*tab)();
  });
}

}  // namespace

void GameSceneShotCut::_EnterVantrelLobbyScene(LobbySceneParam lobbySceneParam, SceneLoadingUIType loadingType) {
  if (VantrelLobbyScene* lobby = Lobby()) {
    if (loadingType == SceneLoadingUIType::Loading) {
      // The wait can outlast this call, so the lambda holds a reference that it tests again and
      // its own copy of the parameter.
      Engine::Ref<VantrelLobbyScene> keep(lobby);
      _WaitLoadingUI([keep, lobbySceneParam] {
        if (VantrelLobbyScene* l = keep.Get()) l->ShowPage(lobbySceneParam, &CloseLoadingWindow);
      }).Forget();
    } else {
      lobby->ShowPage(lobbySceneParam, {});
    }
    return;
  }
  // The parameter is copied into shared ownership because the load may still need it after this
  // function's argument is gone.
  Loader()->LoadScene<VantrelLobbyScene>(std::make_shared<LobbySceneParam>(lobbySceneParam),
                                         SceneLoadingUIType::Loading, AssetCacheType::OutGame);
}

Engine::Task<> GameSceneShotCut::_WaitLoadingUI(std::function<void()> waitComplete) {
  auto window = std::make_shared<Engine::Ref<UILoading>>();
  auto failed = std::make_shared<bool>(false);
  UIManager::Instance()->Show<UILoading>([window](UILoading* w) { *window = w; }, {}, false,
                                         [failed] { *failed = true; });
  // Failure has to end the wait too, since a window that never arrives would leave it pending for
  // good. IsAssigned comes first because the reference is empty until the callback fills it.
  Engine::Task<> wait = Engine::Task<>::WaitUntil(
      [window, failed] { return *failed || (window->IsAssigned() && (*window)->IsInitComplete()); });
  co_await wait;
  if (*failed) Engine::Log::Error("scene: the loading screen UILoading could not be shown; showing the page without it");
  if (waitComplete) waitComplete();
}

void GameSceneShotCut::EnterRanch(SceneLoadingUIType loadingType) {
  _EnterVantrelLobbyScene(Page(LobbyPage::Ranch), loadingType);
}

void GameSceneShotCut::EnterRanchBuilding(PellowBase::BuildingType buildingType, SceneLoadingUIType loadingType) {
  LobbySceneParam p = Page(LobbyPage::Ranch);
  p.ranchBuildingType = buildingType;
  _EnterVantrelLobbyScene(p, loadingType);
}

void GameSceneShotCut::EnterSearchMap(int searchAreaId, SceneLoadingUIType loadingType) {
  // An id below 1 names no area: 0 opens WorldMap_Search, while 7 opens WorldMap_Search_Area with
  // worldMapAreaId 7.
  LobbySceneParam p = Page(searchAreaId < 1 ? LobbyPage::WorldMap_Search : LobbyPage::WorldMap_Search_Area);
  p.worldMapAreaId = searchAreaId;
  _EnterVantrelLobbyScene(p, loadingType);
}

void GameSceneShotCut::EnterStage(SceneLoadingUIType loadingType) {
  _EnterVantrelLobbyScene(Page(LobbyPage::WorldMap_Stage_Chapter), loadingType);
}

void GameSceneShotCut::EnterTeamManage(SceneLoadingUIType loadingType) {
  _EnterVantrelLobbyScene(Page(LobbyPage::Character), loadingType);
}

void GameSceneShotCut::EnterUICharacter() {
  _EnterVantrelLobbyScene(Page(LobbyPage::Character), SceneLoadingUIType::Loading);
}

void GameSceneShotCut::EnterInventory() {
  _EnterVantrelLobbyScene(Page(LobbyPage::Inventory), SceneLoadingUIType::Loading);
}

void GameSceneShotCut::EnterUIVantrelDex() {
  // None takes effect when the lobby is current; a lobby that has to be loaded still gets the
  // loading screen.
  _EnterVantrelLobbyScene(Page(LobbyPage::Collection), SceneLoadingUIType::None);
}

void GameSceneShotCut::EnterUIVantrelDexEquipItem() {
  ShowCollectionTab(&VantrelPuzzle::Collection::UICollection::ClickEquipmentCollection);
}

void GameSceneShotCut::EnterUIVantrelDexMount() {
  ShowCollectionTab(&VantrelPuzzle::Collection::UICollection::ClickCharacterCollection);
}

void GameSceneShotCut::EnterMainShop(PellowBase::ItemType shopShotCut) {
  using VantrelPuzzle::Lobby::ContentsUnlockManager;
  // A locked shop shows the unlock information and ends the jump, so the page does not change.
  if (!ContentsUnlockManager::IsUnlock(VantrelPuzzle::Data::ContentsType::Shop)) {
    ContentsUnlockManager::ShowContentsUnlockInfo(VantrelPuzzle::Data::ContentsType::Shop);
    return;
  }
  LobbySceneParam p = Page(LobbyPage::MainShop);
  p.shopShotCutTarget = shopShotCut;
  _EnterVantrelLobbyScene(p, SceneLoadingUIType::Loading);
}

void GameSceneShotCut::EnterTotalWarScene() {
  BaseSceneManager* loader = Loader();
  // Already in the scene, so its window is opened in place of a reload. The return stands outside
  // the cast's test, so a failed cast does not start a load either.
  if (loader->IsSceneType<TotalWarScene>()) {
    if (auto* scene = dynamic_cast<TotalWarScene*>(loader->CurrentScene.Get())) scene->OpenTotalWarUI();
    return;
  }
  loader->LoadScene<TotalWarScene>(nullptr, SceneLoadingUIType::Loading, AssetCacheType::OutGame);
}

void GameSceneShotCut::EnterCharacterGachaScene() {
  Engine::Log::Info("가챠 씬 로드 시작");
  Loader()->LoadScene<VantrelPuzzle::Lobby::CharacterGachaScene>(nullptr, SceneLoadingUIType::Loading,
                                                                  AssetCacheType::OutGame);
}

void GameSceneShotCut::EnterMapSelectWindow() { UIManager::Instance()->Show<VantrelPuzzle::Stage::UIWorldMapSelect>(); }

void GameSceneShotCut::RestartGame() {
  Engine::SceneManager::LoadScene(RestartSceneName, Engine::LoadSceneMode::Single);
}

}  // namespace Drovane
