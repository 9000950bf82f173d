#pragma once
#include <string>

#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Ranch {

// Least form of the train-station window: the animations it would play are
// recorded (Drovane::StandInLog).
class BuildingStationUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, BuildingStationUI)
  ENGINE_COMPONENT(BuildingStationUI)
  static inline const std::string InputLockKey = "VantrelPuzzle.Ranch.BuildingStationUI.InputLockKey";

  void PlayRefreshAni(int slotIndex);
  void PlayCompleteModal_Dispatch();
  void PlayCompleteModal_Merchant();
};

}  // namespace VantrelPuzzle::Ranch
