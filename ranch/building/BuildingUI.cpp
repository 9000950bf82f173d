/*
 * Chooses the screen descriptor for a ranch building and prepares it for use. CreateFromBuildingId
 * turns a table id into a building type and the type into a subclass, most with a fixed HUD
 * offset. Prepare then runs on the new object and fills EnableFuncs, which is 0 until that point.
 */
#include "ranch/building/BuildingUI.h"

#include <stdexcept>
#include <string>

#include "PellowEnums.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"

namespace VantrelPuzzle::Ranch::Building::UI {

std::unique_ptr<BuildingUI> BuildingUI::CreateFromBuildingId(int32_t buildingTableId) {
  // A missing DataTable instance, a missing ranch table and an unknown id all end as a null row,
  // so the three share the one exception below.
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::RanchBuildingTableData* row = tables && tables->ranchBuildingTable
                                                ? tables->ranchBuildingTable->GetDataFromBuildingId(buildingTableId)
                                                : nullptr;
  if (!row) throw std::out_of_range("buildingTableId " + std::to_string(buildingTableId) + " has no ranch row");
  using T = PellowBase::BuildingType;
  switch (row->Type) {
    case T::TownHall:
      return std::make_unique<BuildingUITownHall>(Engine::Vector3{27.5f, 40.0f, -54.6f});
    case T::Gym:
      return std::make_unique<BuildingUIGym>(Engine::Vector3{28.7f, 40.0f, -55.7f});
    case T::Station:
      return std::make_unique<BuildingUIStation>(Engine::Vector3{21.7f, 40.0f, -48.7f});
    case T::Windmill:
      return std::make_unique<BuildingUIWindmill>();
    case T::Warehouse:
      return std::make_unique<BuildingUIWarehouse>(Engine::Vector3{28.8f, 40.0f, -55.1f});
    case T::Mine:
      return std::make_unique<BuildingUIMine>(Engine::Vector3{28.0f, 40.0f, -52.0f});
    case T::Farmland:
      return std::make_unique<BuildingUIFarmland>(Engine::Vector3{28.9f, 40.0f, -48.1f});
    case T::Bank:
      return std::make_unique<BuildingUIBank>(Engine::Vector3{25.8f, 40.0f, -54.2f});
    case T::Pub:
      return std::make_unique<BuildingUIPub>(Engine::Vector3{28.1f, 40.0f, -56.3f});
    case T::Fountain:
      return std::make_unique<BuildingUIFountain>(Engine::Vector3{30.0f, 42.3f, -60.0f});
    case T::Forge:
      return std::make_unique<BuildingUIForge>(Engine::Vector3{27.1f, 40.0f, -54.3f});
    case T::Grassland:
      return std::make_unique<BuildingUIGrassland>(Engine::Vector3{27.1f, 40.0f, -54.3f});
    // A type added to the enum lands here and throws until it gets a case and a descriptor class.
    default:
      break;
  }
  throw std::out_of_range("type " + std::to_string(static_cast<int>(row->Type)) + " of building " +
                          std::to_string(buildingTableId) + " has no screen");
}

// Filling the flags is a separate step because a virtual call in the base constructor would not
// reach the subclass. A gym ends with 2 | 16 | 512 = 530; a second call ORs in the same bits and
// changes nothing.
void BuildingUI::Prepare(IRanchBuildingUI* handler) {
  _handler = handler;
  _PrepareEnableFunctions();
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
