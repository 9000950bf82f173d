#include "ranch/building/ui/RanchBuildingUIController.h"

#include "engine/core/Error.h"
#include "ranch/world/IRanchBuilding.h"

namespace VantrelPuzzle::Ranch::Building::UI {

void RanchBuildingUIController::SetBaseHandler(IRanchBuilding* building) {
  _baseHandler = building;
  _buildingTableId = building ? building->BuildingTableId() : 0;
}

Engine::Task<> RanchBuildingUIController::Prepare() {
  if (_buildingTableId < 1) throw Engine::Error("_buildingId:" + std::to_string(_buildingTableId));
  co_await Engine::NextFrame{};
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
