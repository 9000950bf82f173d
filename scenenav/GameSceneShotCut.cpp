/*
 * Gives other screens their jumps without depending on the concrete scenes. Lobby pages are
 * described here in a LobbySceneParam and go through _EnterVantrelLobbyScene; the other scene and
 * window jumps are handed to the installed navigator as they are. The navigator is fetched anew
 * for each jump, so one has to be installed before the first. The loading wait and the restart do
 * not use it.
 */
#include "scenenav/GameSceneShotCut.h"

#include <memory>
#include <string>

#include "engine/SceneManager.h"
#include "engine/core/Log.h"
#include "framework/scene/UILoading.h"
#include "framework/ui/UIManager.h"
#include "scenenav/ISceneNavigator.h"

namespace Drovane {
namespace {

// Null leaves the caller with nothing to do, and the log names the jump, as in "EnterMainShop goes
// nowhere". The page jumps share the text "the lobby page".
ISceneNavigator* Navigator(const char* jump) {
  ISceneNavigator* navigator = SceneNavigation::Get();
  if (!navigator) Engine::Log::Error(std::string("scene: no scene navigator is installed; ") + jump + " goes nowhere");
  return navigator;
}

LobbySceneParam Page(LobbyPage page) {
  LobbySceneParam p;
  p.page = page;
  return p;
}

}  // namespace

void GameSceneShotCut::_EnterVantrelLobbyScene(LobbySceneParam lobbySceneParam, SceneLoadingUIType loadingType) {
  // The navigator gets a reference to this call's own copy, so an implementation that shows the
  // page later has to keep a copy itself.
  if (ISceneNavigator* navigator = Navigator("the lobby page")) navigator->EnterVantrelLobbyScene(lobbySceneParam, loadingType);
}

Engine::Task<> GameSceneShotCut::_WaitLoadingUI(std::function<void()> waitComplete) {
  auto window = std::make_shared<Engine::Ref<UILoading>>();
  auto failed = std::make_shared<bool>(false);
  UIManager::Instance()->Show<UILoading>([window](UILoading* w) { *window = w; }, {}, false,
                                         [failed] { *failed = true; });
  // Either outcome ends the wait; without the failure flag, a window that cannot be shown would
  // leave it pending. The reference is tested before it is followed, as it is empty until the
  // first callback runs.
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
  // Ids below 1 name no area: -1 and 0 give WorldMap_Search, 3 gives WorldMap_Search_Area. The id
  // is passed on in either case.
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
  _EnterVantrelLobbyScene(Page(LobbyPage::Collection), SceneLoadingUIType::None);
}

void GameSceneShotCut::EnterUIVantrelDexEquipItem() {
  if (ISceneNavigator* navigator = Navigator("EnterUIVantrelDexEquipItem")) navigator->EnterUIVantrelDexEquipItem();
}

void GameSceneShotCut::EnterUIVantrelDexMount() {
  if (ISceneNavigator* navigator = Navigator("EnterUIVantrelDexMount")) navigator->EnterUIVantrelDexMount();
}

void GameSceneShotCut::EnterMainShop(PellowBase::ItemType shopShotCut) {
  if (ISceneNavigator* navigator = Navigator("EnterMainShop")) navigator->EnterMainShop(shopShotCut);
}

void GameSceneShotCut::EnterTotalWarScene() {
  if (ISceneNavigator* navigator = Navigator("EnterTotalWarScene")) navigator->EnterTotalWarScene();
}

void GameSceneShotCut::EnterCharacterGachaScene() {
  if (ISceneNavigator* navigator = Navigator("EnterCharacterGachaScene")) navigator->EnterCharacterGachaScene();
}

void GameSceneShotCut::EnterMapSelectWindow() {
  if (ISceneNavigator* navigator = Navigator("EnterMapSelectWindow")) navigator->EnterMapSelectWindow();
}

void GameSceneShotCut::RestartGame() {
  // Needs no navigator, so a restart does not depend on one being installed.
  Engine::SceneManager::LoadScene(RestartSceneName, Engine::LoadSceneMode::Single);
}

}  // namespace Drovane
