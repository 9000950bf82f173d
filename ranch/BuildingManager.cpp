#include "ranch/BuildingManager.h"

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Ranch {

void BuildingManager::FocusToBuilding(PellowBase::BuildingType buildingType) {
  Drovane::StandInLog::Record("BuildingManager.FocusToBuilding " + std::to_string(static_cast<int>(buildingType)));
}

}  // namespace VantrelPuzzle::Ranch
