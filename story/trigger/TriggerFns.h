#pragma once
#include "PellowFwd.h"
#include "story/trigger/TriggerEventId.h"

namespace VantrelPuzzle::Trigger {

// The mapping between ranch building types and their trigger ids.
struct TriggerFns {
  static TriggerEventId GetEventId(PellowBase::BuildingType buildingType);
  static TriggerEventId GetEventId_LockBtn(PellowBase::BuildingType buildingType);
  static TriggerEventId GetBuildingProduceType(int BuildingTableId);
  // The building a focus id names (the argument is a trigger id).
  static PellowBase::BuildingType GetBuildingType(TriggerEventId buildingType);
};

}  // namespace VantrelPuzzle::Trigger
