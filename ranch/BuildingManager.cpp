#include "ranch/BuildingManager.h"

#include "PellowEnums.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Ranch {

void BuildingManager::FocusToBuilding(PellowBase::BuildingType buildingType) {
  Drovane::StandInLog::Record("BuildingManager.FocusToBuilding " + std::to_string(static_cast<int>(buildingType)));
}

void BuildingManager::RefreshBuidingHud(int buildingId) {
  Drovane::StandInLog::Record("BuildingManager.RefreshBuidingHud " + std::to_string(buildingId));
}

void BuildingManager::RefreshOpenUIs() { Drovane::StandInLog::Record("BuildingManager.RefreshOpenUIs"); }

}  // namespace VantrelPuzzle::Ranch
