#pragma once
#include "PellowFwd.h"
#include "data/SharedTableEnums.h"

namespace VantrelPuzzle::Ranch {

// Least form: the ranch building manager's focus by type is an empty stub.
class BuildingManager {
 public:
  static void FocusToBuilding(PellowBase::BuildingType buildingType);
  // No building is placed and no ranch window registered, so both are recorded only.
  static void RefreshBuidingHud(int buildingId);
  static void RefreshOpenUIs();
};

}  // namespace VantrelPuzzle::Ranch
