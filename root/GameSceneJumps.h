#pragma once
#include "gameui/common/ISceneJumps.h"

namespace Drovane {

// GameSceneShotCut's jumps behind the shared windows.
class GameSceneJumps final : public VantrelPuzzle::ISceneJumps {
 public:
  // Registers a fresh set as the current scene jumps.
  static void Install();

  void EnterMainShop(PellowBase::ItemType shopShotCut) override;
  void EnterInventory() override;
  void EnterUICharacter() override;
  void EnterRanchBuilding(PellowBase::BuildingType buildingType, SceneLoadingUIType loadingType) override;
};

}  // namespace Drovane
