#pragma once
#include "data/SharedTableEnums.h"

namespace VantrelPuzzle::Ranch {

// Least form: the ranch building manager's focus by type is an empty stub.
class BuildingManager {
 public:
  static void FocusToBuilding(PellowBase::BuildingType buildingType);
};

}  // namespace VantrelPuzzle::Ranch
