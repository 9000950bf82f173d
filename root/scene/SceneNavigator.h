#pragma once
#include "scenenav/ISceneNavigator.h"

namespace Drovane {

// The scenes' answers to the screens: the lobby, total-war and gacha scenes
// and the root object, as `ISceneNavigator` names them.
class SceneNavigator final : public ISceneNavigator {
 public:
  // The one navigator of the process, installed by the scene setup.
  static SceneNavigator& Shared();

  void EnterVantrelLobbyScene(const LobbySceneParam& lobbySceneParam, SceneLoadingUIType loadingType) override;
  void EnterUIVantrelDexEquipItem() override;
  void EnterUIVantrelDexMount() override;
  void EnterMainShop(PellowBase::ItemType shopShotCut) override;
  void EnterTotalWarScene() override;
  void EnterCharacterGachaScene() override;
  void EnterMapSelectWindow() override;

  Engine::Transform* MainRootTransform() const override;
  std::optional<LobbyPage> StartedLobbyPage() const override;
  bool InLobbyScene() const override;
  bool TotalWarSceneStarted() const override;
  void SetLobbySceneViewType(LobbySceneViewType viewType) override;
  Engine::Camera* RanchBuildingHudUICamera() const override;
};

}  // namespace Drovane
