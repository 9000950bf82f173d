// The game session's requests whose answers go back to the caller, and its own common rows.
#include <functional>

#include "PellowCore.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "network/CommonPacketTable.h"
#include "network/GameSession.h"
#include "network/NetworkUi.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

// No error handler is passed, so after a refusal the given handler does not run and the caller is
// not told; the player sees a box only if the code is among the common ones. The input lock is
// released either way.
void GameSession::ReqTimeReduceStationMission(uint8_t slotIndex, int itemTableId,
                                              std::function<void(CG::GCMissionReduceEndTimeAnsPacket&)> handler) {
  auto req = std::make_unique<CG::CGMissionReduceEndTimeReqPacket>();
  req->SlotIndex = slotIndex;
  req->ItemTableId = itemTableId;
  SendPacketAutoLockT<CG::GCMissionReduceEndTimeAnsPacket>(
      std::move(req), CGPacketId::GC_MissionReduceEndTimeAnsPacketId, std::move(handler), {}, true);
}

// Needs to run before the packet can arrive, as an unbound row does nothing. The static_cast
// relies on Apply having compared the packet's type with the row's.
void GameSession::BindOwnCommonRows() {
  CommonPacketTable::Instance().Bind(static_cast<int>(CG::GCReturnToMainPacket::kId),
                                     [](PellowBase::PacketBase& packet) {
                                       auto& p = static_cast<CG::GCReturnToMainPacket&>(packet);
                                       NetworkUi::CallShowToast("ReturnToMain : " + PellowBase::ToString(p.Reason));
                                     });
}

}  // namespace VantrelPuzzle::Network
