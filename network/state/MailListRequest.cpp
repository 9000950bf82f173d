/*
 * Sends the mail list request over the current game session, either in the background or as an
 * ordinary send, with the same answer id and handlers on both paths.
 */
#include "network/state/MailListRequest.h"

#include <memory>
#include <utility>

#include "PellowCore.h"
#include "PellowGameRequestsB.h"
#include "engine/core/Log.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

bool RequestMailList(std::function<void(PellowBase::ContentsErrorCode)> onError, bool inBackground) {
  NetworkController* controller = NetworkController::Instance();
  GameSession* session = controller ? controller->GetGameSession() : nullptr;
  // The caller learns of a missing session from the return value alone; onError is not called.
  if (!session) {
    Engine::Log::Warning("mirror: no game session; the mail list is not asked");
    return false;
  }
  if (!onError)
    onError = [](PellowBase::ContentsErrorCode code) {
      // A closed session fails what it still waits for; the session reports
      // a lost connection itself, and a client leaving on purpose is no fault.
      if (code == PellowBase::ContentsErrorCode::NETWORK_STATE_UNSTABLE) {
        Engine::Log::Info("mirror: the mail list was not loaded; the game session closed first");
        return;
      }
      Engine::Log::Warningf("mirror: the mail list was not loaded ({})", static_cast<int>(code));
    };
  auto request = std::make_unique<CG::CGLoadMailReqPacket>();
  // Does nothing because the mirror's common handling stores the batch; this typed handler just
  // completes the pairing with the answer.
  std::function<void(CG::GCLoadMailAnsPacket&)> stored = [](CG::GCLoadMailAnsPacket&) {};
  // Both branches move the request and the handlers away, so nothing after this may use them.
  if (inBackground)
    session->SendPacketInBackground<CG::GCLoadMailAnsPacket>(std::move(request), CGPacketId::GC_LoadMailAnsPacketId,
                                                             std::move(stored), std::move(onError));
  else
    session->SendPacket<CG::GCLoadMailAnsPacket>(std::move(request), CGPacketId::GC_LoadMailAnsPacketId,
                                                 std::move(stored), std::move(onError));
  // True means the request was handed to the session, not that mail arrived.
  return true;
}

}  // namespace VantrelPuzzle::Network
