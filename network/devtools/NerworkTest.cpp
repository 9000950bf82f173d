/*
 * Walks a guest login through two servers, with _step recording how far it got. ConnectToLobby
 * opens the lobby session and asks to enter; the answer supplies the uuid and the game server's
 * endpoint, which are stored on the component. Update then picks up the pending flag and
 * _ConnectGame connects and sends the login request. A failure on the way goes through _Fail,
 * which ends in Step::Failed.
 */
#include "network/devtools/NerworkTest.h"

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowLobby.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"
#include "engine/device/SystemInfo.h"
#include "network/NetworkController.h"
#include "network/StrictBase64.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
namespace CL = PellowShare::Packet::CLPacket;

// Returns void so that callers can write return _Fail(...) and leave in one statement.
void NerworkTest::_Fail(const std::string& why) {
  Engine::Log::Errorf("network: test login failed: {}", why);
  _step = Step::Failed;
}

void NerworkTest::ConnectToLobby() {
  auto* controller = NetworkController::Instance();
  if (!controller) return _Fail("no network controller");
  _step = Step::Lobby;
  // The callbacks hold this reference instead of a bare this, and test Get() for null before they
  // touch the component, since the answer arrives later.
  Engine::Ref<NerworkTest> self(this);
  controller->ConnectToLobbyServer([self](bool ok) {
    NerworkTest* tool = self.Get();
    // Looked up again because the controller or its session may have gone by the time the callback
    // runs.
    auto* controller = NetworkController::Instance();
    if (!tool) return;
    if (!ok || !controller || !controller->GetLobbySession()) return tool->_Fail("lobby not connected");
    tool->_step = Step::EnterLobby;
    auto req = std::make_unique<CL::CLEnterLobbyReqPacket>();
    req->LoginPlatformType = PellowBase::LoginPlatformType::Guest;
    req->Key = Engine::SystemInfo::DeviceUniqueIdentifier();
    controller->GetLobbySession()->SendPacket(
        std::move(req), PellowShare::Packet::CLPacketId::LC_EnterLobbyAnsPacketId, [self](PellowBase::PacketBase& p) {
          NerworkTest* tool = self.Get();
          if (!tool) return;
          auto* ans = dynamic_cast<CL::LCEnterLobbyAnsPacket*>(&p);
          // The cast gives null for a packet of another type, which is handled like a refusal.
          if (!ans || ans->ErrorCode != PellowBase::ContentsErrorCode::SUCCESS) return tool->_Fail("lobby refused");
          // The host arrives as Base64 text, so it is decoded first and the host check sees the
          // decoded bytes.
          auto host = StrictBase64::DecodeUtf8(ans->GameServerIp.value_or(""));
          if (!host || !EndpointCheck::IsValidHost(*host) || !EndpointCheck::IsValidPort(ans->GameServerPort))
            return tool->_Fail("lobby named an unusable game server");
          // Kept on the component because the game login needs it after the lobby session is
          // dropped.
          tool->_uuid = ans->Uuid.value_or("");
          tool->_gameHost = *host;
          tool->_gamePort = ans->GameServerPort;
          // Connecting drops the lobby session, which is dispatching this very answer.
          tool->_gamePending = true;
        });
  });
}

// Does nothing until the lobby answer has set _gamePending, so the connect starts outside that
// session's dispatch.
void NerworkTest::Update() {
  if (!_gamePending) return;
  // Cleared before connecting, so one lobby answer starts one connect, even if it fails.
  _gamePending = false;
  _ConnectGame();
}

void NerworkTest::_ConnectGame() {
  auto* controller = NetworkController::Instance();
  if (!controller) return _Fail("no network controller");
  _step = Step::Game;
  Engine::Ref<NerworkTest> self(this);
  controller->ConnectToGameServer(_gameHost, _gamePort, [self](bool ok) {
    NerworkTest* tool = self.Get();
    auto* controller = NetworkController::Instance();
    if (!tool) return;
    if (!ok || !controller || !controller->GetGameSession()) return tool->_Fail("game server not connected");
    tool->_step = Step::Login;
    auto req = std::make_unique<CG::CGLoginReqPacket>();
    req->Uuid = tool->_uuid;
    req->DevelopmentVersion = NetworkController::DevelopmentVersion;
    // The game server checks the uuid against the key the lobby saw.
    req->LoginPlatformType = PellowBase::LoginPlatformType::Guest;
    req->Key = Engine::SystemInfo::DeviceUniqueIdentifier();
    controller->GetGameSession()->SendPacket(
        std::move(req), PellowShare::Packet::CGPacketId::GC_LoginAnsPacketId,
        [self](PellowBase::PacketBase&) {
          // The answer's contents are not read; its arrival through this callback counts as
          // success, while an error code goes to the second one.
          if (NerworkTest* t = self.Get()) t->_step = Step::LoggedIn;
        },
        [self](PellowBase::ContentsErrorCode code) {
          if (NerworkTest* t = self.Get()) t->_Fail("game login refused with " + PellowBase::ToString(code));
        });
  });
}

}  // namespace VantrelPuzzle::Network
