#pragma once
#include <functional>

#include "PellowFwd.h"
#include "data/SharedTableEnums.h"
#include "engine/Task.h"
#include "framework/scene/BaseSceneManager.h"
#include "scenenav/LobbySceneParam.h"

namespace Drovane {

// One jump per place other screens send the player to. Lobby pages are shown
// in the loaded lobby, or the lobby is loaded (always with the loading
// screen) on that page. The scenes live above the screens: each jump goes
// through the installed `ISceneNavigator`.
class GameSceneShotCut {
 public:
  static void EnterRanch(SceneLoadingUIType loadingType);
  static void EnterRanchBuilding(PellowBase::BuildingType buildingType, SceneLoadingUIType loadingType);
  static void EnterSearchMap(int searchAreaId, SceneLoadingUIType loadingType);
  static void EnterStage(SceneLoadingUIType loadingType);
  static void EnterTeamManage(SceneLoadingUIType loadingType);
  static void EnterUICharacter();
  static void EnterInventory();
  static void EnterUIVantrelDex();
  static void EnterUIVantrelDexEquipItem();
  static void EnterUIVantrelDexMount();
  static void EnterMainShop(PellowBase::ItemType shopShotCut);
  static void EnterTotalWarScene();
  static void EnterCharacterGachaScene();
  static void EnterMapSelectWindow();
  static void RestartGame();

  static constexpr const char* RestartSceneName = "RestartScene";

 private:
  friend class SceneNavigator;
  static void _EnterVantrelLobbyScene(LobbySceneParam lobbySceneParam, SceneLoadingUIType loadingType);
  // Shows UILoading as its asset comes and waits for its content; goes on
  // without it when it cannot be shown.
  static Engine::Task<> _WaitLoadingUI(std::function<void()> waitComplete);
};

}  // namespace Drovane
