/*
 * Opens the game server connection and logs in with the stored login, using the address and UUID
 * that ConnectToLobbyServer left in ServerDataContainer. OnEnter starts a chain of callbacks:
 * connect, send the login request, apply the answer. Each outcome is kept in `_state` until
 * OnUpdate fires the matching event.
 */
#include "boot/ConnectToGameServer.h"

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "data/GameTime.h"
#include "engine/core/Log.h"
#include "network/NetworkController.h"
#include "network/state/LastLoginInfo.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

namespace CG = PellowShare::Packet::CGPacket;
using Network::NetworkController;

void ConnectToGameServer::OnExit() {
  if (auto* owner = Network::NetworkController::Instance()) owner->bootOwnsConnection = false;
}

void ConnectToGameServer::OnEnter() {
  // Its failures end in its error state's box; the sessions show none meanwhile.
  if (auto* owner = Network::NetworkController::Instance()) owner->bootOwnsConnection = true;
  // Clears a result left by an earlier entry, which OnUpdate would otherwise fire for this one.
  _state = FsmTaskComplete::None;
  NetworkController* controller = NetworkController::Instance();
  auto* mirror = Network::ServerDataContainer::Instance();
  const auto login = LastLoginInfo::GetLastLoginInfo();
  if (!controller || !mirror || !login) {
    Engine::Log::Error("boot: game login impossible: no controller, mirror or stored login");
    _state = FsmTaskComplete::Fail;
    return;
  }
  auto entry = EntryToken();
  controller->ConnectToGameServer(mirror->GameServerIP, mirror->GameServerPort, [this, entry, login](bool connected) {
    // The token expires once the step is left, so a late callback cannot set the result of a newer
    // entry.
    if (entry.expired()) return;
    // Both singletons are fetched again because they may have gone while the connection was being
    // made.
    NetworkController* c = NetworkController::Instance();
    auto* m = Network::ServerDataContainer::Instance();
    if (!connected || !c || !c->GetGameSession() || !m) {
      Engine::Log::Error("boot: game server connection failed");
      _state = FsmTaskComplete::Fail;
      return;
    }
    auto req = std::make_unique<CG::CGLoginReqPacket>();
    req->Uuid = m->UUID;
    req->DevelopmentVersion = DevelopmentVersion;
    req->LoginPlatformType = login->platform;
    req->Key = login->key;
    c->GetGameSession()->SendPacket<CG::GCLoginAnsPacket>(
        std::move(req), PellowShare::Packet::CGPacketId::GC_LoginAnsPacketId,
        std::function<void(CG::GCLoginAnsPacket&)>([this, entry](CG::GCLoginAnsPacket& ans) {
          if (entry.expired()) return;
          // The reconnection needs what the login left.
          if (NetworkController* c2 = NetworkController::Instance()) {
            c2->Login.UserId = ans.UserId;
            c2->Login.ServerIp = ans.ServerIp.value_or("");
            c2->Login.ReconnectOtp = ans.ReconnectOtp;
            c2->Login.StandardTime = ans.StandardTime;
          }
          auto* m2 = Network::ServerDataContainer::Instance();
          // The answer must also be accepted by the mirror: if it is not, the step fails although
          // the server allowed the login, and the Login fields set above keep their new values.
          if (!m2 || !m2->ApplyLoginPacket(ans)) {
            Engine::Log::Error("boot: the login answer could not be applied");
            _state = FsmTaskComplete::Fail;
            return;
          }
          _state = FsmTaskComplete::Success;
        }),
        [this, entry](PellowBase::ContentsErrorCode code) {
          if (entry.expired()) return;
          Engine::Log::Error("boot: game login refused with " + PellowBase::ToString(code));
          _state = FsmTaskComplete::Fail;
        });
  });
}

void ConnectToGameServer::OnUpdate() {
  // Takes the result and clears it before firing, so each result fires once, even if the event
  // leads back into this step.
  const FsmTaskComplete s = std::exchange(_state, FsmTaskComplete::None);
  if (s == FsmTaskComplete::Success) success.Fire();
  else if (s == FsmTaskComplete::Fail) fail.Fire();
}

}  // namespace VantrelPuzzle::Boot
