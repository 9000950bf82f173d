#include "root/GameSceneJumps.h"

#include <memory>

#include "scene/GameSceneShotCut.h"

namespace Drovane {

void GameSceneJumps::Install() { VantrelPuzzle::ISceneJumps::Register(std::make_shared<GameSceneJumps>()); }

void GameSceneJumps::EnterMainShop(PellowBase::ItemType shopShotCut) { GameSceneShotCut::EnterMainShop(shopShotCut); }

void GameSceneJumps::EnterInventory() { GameSceneShotCut::EnterInventory(); }

void GameSceneJumps::EnterUICharacter() { GameSceneShotCut::EnterUICharacter(); }

void GameSceneJumps::EnterRanchBuilding(PellowBase::BuildingType buildingType, SceneLoadingUIType loadingType) {
  GameSceneShotCut::EnterRanchBuilding(buildingType, loadingType);
}

}  // namespace Drovane
