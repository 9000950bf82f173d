#pragma once
#include <optional>

#include "PellowEnums.h"
#include "framework/scene/BaseSceneManager.h"
#include "scenenav/LobbySceneParam.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Drovane {

// What the screens ask of the concrete scenes, which live in the composition
// root above them: the jumps `GameSceneShotCut` cannot make from here and
// what the lobby scene and the root object show of themselves. The root
// installs one at start-up (`SceneNavigation::Install`).
class ISceneNavigator {
 public:
  virtual ~ISceneNavigator() = default;

  // Shows the page in the loaded lobby, or loads the lobby on that page.
  virtual void EnterVantrelLobbyScene(const LobbySceneParam& lobbySceneParam, SceneLoadingUIType loadingType) = 0;
  virtual void EnterUIVantrelDexEquipItem() = 0;
  virtual void EnterUIVantrelDexMount() = 0;
  virtual void EnterMainShop(PellowBase::ItemType shopShotCut) = 0;
  virtual void EnterTotalWarScene() = 0;
  virtual void EnterCharacterGachaScene() = 0;
  virtual void EnterMapSelectWindow() = 0;

  // The object that holds the long-lived managers (MainRoot); empty before it exists.
  virtual Engine::Transform* MainRootTransform() const = 0;
  // The lobby's page when the lobby scene is the current scene and not loading.
  virtual std::optional<LobbyPage> StartedLobbyPage() const = 0;
  // True while the current scene is the lobby, loading or not.
  virtual bool InLobbyScene() const = 0;
  // True when the total-war scene is the current scene and not loading.
  virtual bool TotalWarSceneStarted() const = 0;
  // Sets the view of the current lobby scene; nothing when another scene is on.
  virtual void SetLobbySceneViewType(LobbySceneViewType viewType) = 0;
  // The camera of the ranch buildings' HUD canvases while the lobby is on.
  virtual Engine::Camera* RanchBuildingHudUICamera() const = 0;
};

// The installed navigator. Without one (a test that builds screens alone)
// every jump logs that it went nowhere and every question answers "not there".
class SceneNavigation {
 public:
  static void Install(ISceneNavigator* navigator) { _navigator = navigator; }
  static ISceneNavigator* Get() { return _navigator; }

  static Engine::Transform* MainRootTransform() { return _navigator ? _navigator->MainRootTransform() : nullptr; }
  static std::optional<LobbyPage> StartedLobbyPage() {
    return _navigator ? _navigator->StartedLobbyPage() : std::nullopt;
  }
  static bool InLobbyScene() { return _navigator && _navigator->InLobbyScene(); }
  static bool TotalWarSceneStarted() { return _navigator && _navigator->TotalWarSceneStarted(); }
  static void SetLobbySceneViewType(LobbySceneViewType viewType) {
    if (_navigator) _navigator->SetLobbySceneViewType(viewType);
  }
  static Engine::Camera* RanchBuildingHudUICamera() {
    return _navigator ? _navigator->RanchBuildingHudUICamera() : nullptr;
  }

 private:
  static inline ISceneNavigator* _navigator = nullptr;
};

}  // namespace Drovane
