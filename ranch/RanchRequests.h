#pragma once
#include <cstdint>
#include <set>

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::Network {
class GameSession;
}

namespace VantrelPuzzle::Ranch {

// The ranch's requests over the game session: building time reduction and
// the station missions. Each locks input, dimmed, until its answer; the answer
// updates the mirror (through Network::RequestOperationMirror) and the ranch's
// open windows.
class RanchRequests {
 public:
  static void ReqBuildingReduceEndTimeReqPacket(Network::GameSession& session, int buildingTableId, int itemTableId);
  static void ReqBuildingReduceEndTimeReqPacket(Network::GameSession& session, int buildingId,
                                                const Data::IItem& usedItem);
  static void ReqRefreshStationMission(Network::GameSession& session, uint8_t slotIndex);
  static void ReqStartStationMission(Network::GameSession& session, uint8_t slotIndex, std::set<int64_t> characterSet);
  static void ReqEndStationMission(Network::GameSession& session, uint8_t slotIndex);
};

}  // namespace VantrelPuzzle::Ranch
