/*
 * Calls on this window leave log records instead of playing animations.
 */
#include "ranch/BuildingStationUI.h"

#include <string>

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Ranch {

void BuildingStationUI::PlayRefreshAni(int slotIndex) {
  // Only this method announces the window before recording; the two modal methods record straight
  // away.
  Drovane::StandInLog::Announce("BuildingStationUI");
  Drovane::StandInLog::Record("BuildingStationUI.PlayRefreshAni " + std::to_string(slotIndex));
}

void BuildingStationUI::PlayCompleteModal_Dispatch() {
  Drovane::StandInLog::Record("BuildingStationUI.PlayCompleteModal_Dispatch");
}

void BuildingStationUI::PlayCompleteModal_Merchant() {
  Drovane::StandInLog::Record("BuildingStationUI.PlayCompleteModal_Merchant");
}

}  // namespace VantrelPuzzle::Ranch
