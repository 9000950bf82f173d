/*
 * Connects to the lobby, enters it with the stored login and keeps the game server's address for
 * ConnectToGameServer. OnEnter either connects at once or holds for the controller's back-off, in
 * which case OnUpdate starts the connection later. The connect and answer callbacks leave their
 * outcome in `_state`, and OnUpdate turns it into an event. OnUpdate also watches for a link that
 * is lost while the answer is still due.
 */
#include "boot/ConnectToLobbyServer.h"

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowLobby.h"
#include "boot/BootSettings.h"
#include "boot/BootTitle.h"
#include "engine/Time.h"
#include "engine/core/Log.h"
#include "network/NetworkController.h"
#include "network/PacketDump.h"
#include "network/StrictBase64.h"
#include "network/state/LastLoginInfo.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

namespace CL = PellowShare::Packet::CLPacket;
using Network::NetworkController;

void ConnectToLobbyServer::OnExit() {
  if (auto* owner = Network::NetworkController::Instance()) owner->bootOwnsConnection = false;
}

void ConnectToLobbyServer::OnEnter() {
  // Its failures end in its error state's box; the sessions show none meanwhile.
  if (auto* owner = Network::NetworkController::Instance()) owner->bootOwnsConnection = true;
  SetTitleDesc("SystemInfo/TitleStep_ConnectToServer");
  _state = FsmTaskComplete::None;
  _waiting = false;
  _holding = false;
  if (NetworkController* controller = NetworkController::Instance()) {
    // With no wait left, the connection starts within OnEnter. A wait of 4 s entered at unscaled
    // time 10 s sets `_holdUntil` to 14, and the first update at or after that time connects.
    if (const float wait = controller->ConnectAttemptWait(); wait > 0.0f) {
      // A link closed under a running game (a dropped connection, a deleted
      // account) is no fault of the attempts: only failed attempts warn.
      if (controller->OnlyConnectionLost())
        Engine::Log::Infof("boot: the last connection was closed; the next attempt starts in {:.1f} s", wait);
      else
        Engine::Log::Warningf("boot: {} connection attempts failed in a row; the next starts in {:.1f} s",
                              controller->FailedConnectAttempts(), wait);
      _holding = true;
      // Unscaled time keeps the wait the same length when the game's time scale is changed or set
      // to zero.
      _holdUntil = Engine::Time::unscaledTime() + wait;
      return;
    }
  }
  _Connect();
}

// Copies the run's settings and the stored login into the controller, then connects and sends the
// entry request. BootSettings is read on each attempt, so a change made between two attempts
// applies to the second.
void ConnectToLobbyServer::_Connect() {
  NetworkController* controller = NetworkController::Instance();
  const auto login = LastLoginInfo::GetLastLoginInfo();
  if (!controller || !login) {
    Engine::Log::Error(std::string("boot: lobby connection impossible: no ") +
                       (controller ? "stored login" : "network controller"));
    // Only recorded here. When OnUpdate made the call after a hold, the fail event still fires in
    // that same update.
    _state = FsmTaskComplete::Fail;
    return;
  }
  controller->serverType = BootSettings::serverType;
  if (!BootSettings::lobbyHost.empty()) {
    const int type = static_cast<int>(BootSettings::serverType);
    // Only the host of the chosen server type is replaced. A type outside the table is ignored:
    // with three hosts, types 0 to 2 are accepted and 3 is not.
    if (type >= 0 && type < static_cast<int>(controller->LobbyHosts.size()))
      controller->LobbyHosts[static_cast<size_t>(type)] = BootSettings::lobbyHost;
  }
  // A port of 0 or less means no override, and the controller keeps its own.
  if (BootSettings::lobbyPort > 0) controller->LobbyPort = BootSettings::lobbyPort;
  controller->RequestDeadlineSeconds = BootSettings::requestDeadlineSeconds;
  controller->StartConnectAttempt();
  controller->Login.LoginPlatformType = login->platform;
  controller->Login.Key = login->key;
  auto entry = EntryToken();
  // Turns on the lost-link check in OnUpdate, which must cover the time from the connect call
  // until the lobby's answer.
  _waiting = true;
  controller->ConnectToLobbyServer([this, entry, login](bool connected) {
    if (entry.expired()) return;
    NetworkController* c = NetworkController::Instance();
    if (!connected || !c || !c->GetLobbySession()) {
      Engine::Log::Error("boot: lobby connection failed");
      _state = FsmTaskComplete::Fail;
      return;
    }
    auto req = std::make_unique<CL::CLEnterLobbyReqPacket>();
    req->LoginPlatformType = login->platform;
    req->Key = login->key;
    c->GetLobbySession()->SendPacket(std::move(req), PellowShare::Packet::CLPacketId::LC_EnterLobbyAnsPacketId,
                                     [this, entry](PellowBase::PacketBase& p) {
                                       if (entry.expired()) return;
                                       _waiting = false;
                                       auto* ans = dynamic_cast<CL::LCEnterLobbyAnsPacket*>(&p);
                                       // The cast gives null for a packet of another type, which
                                       // is treated as a refusal, like an error code.
                                       if (!ans || ans->ErrorCode != PellowBase::ContentsErrorCode::SUCCESS) {
                                         Engine::Log::Error("boot: lobby refused the entry: " + Network::DumpPacket(p));
                                         _state = FsmTaskComplete::Fail;
                                         return;
                                       }
                                       // The address arrives as Base64 text. It must decode and
                                       // pass the host check, and the port must be valid, before
                                       // anything is stored; on failure the mirror and Login keep
                                       // their earlier values.
                                       auto host = Network::StrictBase64::DecodeUtf8(ans->GameServerIp.value_or(""));
                                       if (!host || !Network::EndpointCheck::IsValidHost(*host) ||
                                           !Network::EndpointCheck::IsValidPort(ans->GameServerPort)) {
                                         Engine::Log::Error("boot: lobby named an unusable game server");
                                         _state = FsmTaskComplete::Fail;
                                         return;
                                       }
                                       auto* mirror = Network::ServerDataContainer::Instance();
                                       if (mirror) {
                                         // ConnectToGameServer reads these three fields from the
                                         // mirror, so they must be set before success is fired.
                                         mirror->GameServerIP = *host;
                                         mirror->GameServerPort = ans->GameServerPort;
                                         mirror->UUID = ans->Uuid.value_or("");
                                       }
                                       if (NetworkController* c2 = NetworkController::Instance()) {
                                         c2->Login.GameServerIP = *host;
                                         c2->Login.GameServerPort = ans->GameServerPort;
                                         c2->Login.UUID = ans->Uuid.value_or("");
                                       }
                                       _state = FsmTaskComplete::Success;
                                     });
  });
}

void ConnectToLobbyServer::OnUpdate() {
  if (_holding) {
    // Nothing else in this update matters during the hold, as no connection has been started yet.
    if (Engine::Time::unscaledTime() < _holdUntil) return;
    _holding = false;
    _Connect();
  }
  // A lobby that closes before it answers leaves no answer to wait for. The
  // link may drop between the session's update and this one: the step fails
  // only once the session has reported the loss (while the boot still owns
  // the connection, so the session shows no box of its own besides the step's).
  if (_waiting && _state == FsmTaskComplete::None) {
    NetworkController* c = NetworkController::Instance();
    const Network::BaseSession* lobby = c ? c->GetLobbySession() : nullptr;
    // A missing controller fails the step at once. A missing session alone does not, since the
    // connect callback may still be due. A session that is not connected counts as lost only after
    // it has reported the loss or was closed by its owner.
    if (!c || (lobby && !lobby->IsConnected() && (lobby->DisconnectInfoShown() || lobby->ClosedByOwner()))) {
      Engine::Log::Error("boot: lobby connection lost before its answer");
      _waiting = false;
      _state = FsmTaskComplete::Fail;
    }
  }
  // Runs after the checks above, so a failure they set is fired in the same update. Clearing
  // `_state` first keeps a result from firing twice.
  const FsmTaskComplete s = std::exchange(_state, FsmTaskComplete::None);
  if (s == FsmTaskComplete::Success)
    success.Fire();
  else if (s == FsmTaskComplete::Fail)
    fail.Fire();
}

}  // namespace VantrelPuzzle::Boot
