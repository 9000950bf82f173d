#pragma once
#include "PellowEnums.h"

namespace PellowBase {

// Which buildings produce goods and which one is the warehouse.
class LookBuildingCategory {
 public:
  static bool IsProduceBuilding(BuildingType type) {
    return type == BuildingType::TownHall || type == BuildingType::Mine || type == BuildingType::Farmland ||
           type == BuildingType::Grassland;
  }
  static bool IsWarehouseBuilding(BuildingType type) { return type == BuildingType::Warehouse; }
};

}  // namespace PellowBase
