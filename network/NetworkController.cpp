/*
 * Runs the client's connection life cycle: finding and entering the lobby, logging in to the game
 * server, reconnecting, and spacing out attempts after failures. EnterLobby has to succeed before
 * LoginGame, because it fills the endpoint and UUID in Login that LoginGame connects with;
 * LoginGame then stores the id and password that _SendReconnect presents. Operations that take a
 * Result wrap it in Once, so overlapping failure paths still report a single outcome. The sessions
 * are owned here and driven from Update, and their losses arrive in ShowDisconnectInfo, which also
 * feeds the back-off count.
 */
#include "network/NetworkController.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <nlohmann/json.hpp>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowLobby.h"
#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "engine/Time.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "framework/ui/UIInputLockManager.h"
#include "network/CommonPacketTable.h"
#include "network/NetworkUi.h"
#include "network/PacketDump.h"
#include "network/StrictBase64.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
namespace CL = PellowShare::Packet::CLPacket;
using PellowShare::Packet::CGPacketId;
using PellowShare::Packet::CLPacketId;

namespace {
// _ReconnectRoutine takes this lock; its give-up path or the answer handlers in _SendReconnect
// release it, so all of them must use the same id.
constexpr const char* kReconnectLock = "reconnect";

// Every road ends in exactly one result.
std::shared_ptr<NetworkController::Result> Once(NetworkController::Result r) {
  // The flag sits behind a shared_ptr because a lambda's captures are const when it runs and
  // std::function may copy it; every copy then sees the same flag.
  auto fired = std::make_shared<bool>(false);
  return std::make_shared<NetworkController::Result>([r = std::move(r), fired](bool ok) {
    if (*fired) return;
    *fired = true;
    // The flag is already set here, so if r throws and the caller's catch block reports false,
    // that second call is ignored.
    if (r) r(ok);
  });
}

// Shows a box without title or OK action: state "ConnectionError" and detail "timeout" read
// "Version Check ConnectionError :timeout".
void VersionBox(const std::string& state, const std::string& detail) {
  NetworkUi::CallShowOK("Version Check " + state + " :" + detail, nullptr, {});
}
}  // namespace

void NetworkController::Awake() {
  _instance = this;
  // The exchange empties the static slot, so a carried count serves one controller only; a later
  // one starts at zero unless CarryOverRestart ran again.
  if (_carried) _backoff = *std::exchange(_carried, std::nullopt);
  GameSession::BindOwnCommonRows();
}

void NetworkController::OnDestroy() {
  // Once another controller's Awake has taken over _instance, this one must not clear the pointer.
  if (_instance != this) return;
  Disconnect();
  _instance = nullptr;
}

void NetworkController::Update() {
  if (_lobbySession) _lobbySession->Update();
  // Tested after the lobby's update, so a game session opened during that call gets its first
  // update in the same frame.
  if (_gameSession) _gameSession->Update();
}

void NetworkController::_DropLobby() {
  if (!_lobbySession) return;
  _lobbySession->Disconnect();
  _lobbySession.reset();
}

void NetworkController::_DropGame() {
  if (!_gameSession) return;
  // Pending requests fail (locks cancelled) before anything else can show.
  auto old = std::move(_gameSession);
  // _gameSession is already null here, so a handler that runs during Disconnect cannot find the
  // old session, and a new session it opens is not thrown away afterwards.
  old->Disconnect();
}

void NetworkController::Disconnect() {
  _DropLobby();
  _DropGame();
}

float NetworkController::ConnectAttemptWait() const {
  const int failed = FailedConnectAttempts();
  if (failed <= 0) return 0.0f;
  // With the defaults of 1 s and 30 s, one, two and three failures give 1, 2 and 4 s; the sixth
  // would give 32 s and is cut to 30. The exponent stops at 30, so a long outage cannot drive the
  // power to infinity.
  const float backoff =
      std::min(BackoffMaxSeconds, BackoffFirstSeconds * std::exp2(static_cast<float>(std::min(failed - 1, 30))));
  // The back-off runs from lastAt, not from this call: lastAt 100, back-off 4 and a clock at 101.5
  // leave 2.5 s. Once the time has passed the result is 0, never negative.
  return std::max(0.0f, _backoff.lastAt + backoff - Engine::Time::unscaledTime());
}

void NetworkController::StartConnectAttempt() {
  // An attempt is counted when the next one starts; until then FailedConnectAttempts adds the open
  // one itself. The first start leaves failed at 0 and reports 1, the second raises it to 1 and
  // reports 2.
  if (_backoff.open) ++_backoff.failed;
  _backoff.open = true;
  _backoff.lastAt = Engine::Time::unscaledTime();
}

void NetworkController::ConnectAttemptSucceeded() {
  // Also clears open, so a later loss is counted by ShowDisconnectInfo as a new failure.
  _backoff = {};
}

void NetworkController::ShowDisconnectInfo() {
  // A connection lost after the lobby was reached counts as a failed attempt
  // from now; one lost during an attempt is that attempt's failure.
  if (!_backoff.open) {
    ++_backoff.failed;
    _backoff.lastAt = Engine::Time::unscaledTime();
  }
  // Checked after the count is updated: a loss during the boot still lengthens the back-off, it
  // just shows no box here.
  if (bootOwnsConnection) {
    Engine::Log::Warning("network: connection lost during the boot; its step reports it");
    return;
  }
  const std::string title = Localization::GetLocalString("SystemInfo/Error");
  NetworkUi::CallShowOK(Localization::GetLocalString("SystemInfo/Disconnected"), &title,
                        [] { NetworkUi::CallRestartGame(); });
}

void NetworkController::ConnectToLobbyServer(Result connectionResult) {
  // Only the lobby session is replaced; a game session stays as it is.
  _DropLobby();
  auto once = Once(std::move(connectionResult));
  auto task = _ConnectToLobbyServer(once);
  task.Forget();
}

Engine::Task<void> NetworkController::_ConnectToLobbyServer(std::shared_ptr<Result> once) {
  try {
    if (serverType != ServerType::QA && serverType != ServerType::Live) {
      const int type = static_cast<int>(serverType);
      // A value outside the table yields an empty host, which _ConnectLobby turns into a failure.
      _lobbyServerIP.host =
          type >= 0 && type < static_cast<int>(LobbyHosts.size()) ? LobbyHosts[type] : std::string();
      _lobbyServerIP.port = LobbyPort;
    } else {
      auto check = _VersionCheck(once);
      const bool go = co_await check;
      if (!go) {
        (*once)(false);
        co_return;
      }
    }
    (*once)(_ConnectLobby());
  } catch (const std::exception& e) {
    // The caller has forgotten the task and cannot see its exceptions, so they must become a
    // logged false result here.
    Engine::Log::Errorf("network: lobby connection failed: {}", e.what());
    (*once)(false);
  } catch (...) {
    Engine::Log::Error("network: lobby connection failed");
    (*once)(false);
  }
}

// Gives true when _lobbyServerIP holds an endpoint to try. Each failure shows its own box: no HTTP
// answer, an unsuccessful status, or a body that cannot be used.
Engine::Task<bool> NetworkController::_VersionCheck(std::shared_ptr<Result> once) {
  (void)once;
  const bool qa = serverType == ServerType::QA;
  Platform::HttpRequest req;
  req.method = "POST";
  // The parameters travel in the query string and no body is set. QA sends a fixed version, so
  // AppVersion matters only for Live.
  req.url = VersionCheckBaseUrl + "/api/VersionChecker?platform=" + (qa ? "3" : "1") +
            "&version=" + (qa ? std::string("1.0.0") : AppVersion);
  req.headers = {{"Content-Type", "application/json"}};
  req.timeoutMs = 60000;
  req.caFile = CaFile;
  auto call = Http->Start(req);
  // Published so that LockStep::WaitForAnswers can wait for the call; the start time lets it work
  // out how long.
  _versionCall = VersionCheckCall{call, BaseSession::Since::Now()};
  auto wait = Engine::Task<>::WaitUntil([call] { return call->Done(); });
  co_await wait;
  // The local call still holds the HttpCall, so the response referred to below outlives this
  // reset.
  _versionCall.reset();
  const auto& res = call->Response();
  if (!res.transportOk) {
    Engine::Log::Errorf("network: version check transport failure: {}", res.error);
    VersionBox("ConnectionError", res.error);
    co_return false;
  }
  if (!res.Success()) {
    Engine::Log::Errorf("network: version check answered {}", res.status);
    VersionBox("ProtocolError", res.error);
    co_return false;
  }
  // Returns false so that a failing branch can log, show the box and end the coroutine in one
  // statement.
  auto bad = [](const std::string& why) {
    Engine::Log::Errorf("network: version check answer unusable: {}", why);
    VersionBox("DataProcessingError", why);
    return false;
  };
  const VersionCheckAnswer answer = ParseVersionCheckAnswer(res.body);
  if (!answer.why.empty()) co_return bad(answer.why);
  // The answer could be read, but its name matches no known value, so answer.value must not reach
  // the switch.
  if (!answer.named) {
    Engine::Log::Errorf("network: version check named no known answer");
    VersionBox("DataProcessingError", "errorMsg " + answer.name);
    co_return false;
  }
  switch (answer.value) {
    case VersionCheckErrorMessage::SUCCESS:
    // A differing minor version is accepted like a full match and uses the endpoint from the
    // answer.
    case VersionCheckErrorMessage::NOT_MATCHED_MINOR_VERSION:
      _lobbyServerIP = {answer.lobbyHost, answer.lobbyPort};
      co_return true;
    case VersionCheckErrorMessage::NOT_EXIST_MATCHED_MAJOR_VERSION_NEED_UPDATE_VERSION:
    case VersionCheckErrorMessage::NOT_EXIST_MATCHED_SECOND_VERSION_NEED_UPDATE_VERSION:
      NetworkUi::CallOpenUrl(googlePlayStoreURL);
      // Goes on with the endpoint already held: none on a first start.
      co_return !_lobbyServerIP.host.empty();
    // Every other known answer ends the attempt and shows its name as the message.
    default:
      NetworkUi::CallShowOK(answer.name, nullptr, {});
      co_return false;
  }
}

std::optional<NetworkController::VersionCheckCall> NetworkController::VersionCheckInFlight() const {
  // Done is tested too, because the call can finish before the coroutine resumes and clears
  // _versionCall. The copy returned shares the HttpCall, so a waiter can keep polling it after
  // that reset.
  if (_versionCall && !_versionCall->call->Done()) return _versionCall;
  return std::nullopt;
}

bool NetworkController::_ConnectLobby() {
  _lobbySession = std::make_unique<LobbySession>();
  // The limits are copied into the session, so a setting changed later takes effect with the next
  // connection.
  _lobbySession->_TimeOut = ConnectTimeOutMs;
  _lobbySession->RequestDeadlineSeconds = RequestDeadlineSeconds;
  _lobbySession->MaxReceivedBytes = MaxReceivedBytes;
  _lobbySession->MaxReceivedPackets = MaxReceivedPackets;
  _lobbySession->OnShowDisconnectInfo = [this] { ShowDisconnectInfo(); };
  // The new session stays in _lobbySession on this path: a non-null session does not mean a
  // connected one.
  if (_lobbyServerIP.host.empty()) {
    Engine::Log::Error("network: no lobby endpoint");
    return false;
  }
  return _lobbySession->ConnectToServer(_lobbyServerIP.host, _lobbyServerIP.port);
}

// Connects without a coroutine: the result is delivered before this returns, so a caller must have
// its state ready beforehand. Both old sessions are dropped first, even if the new connection then
// fails.
void NetworkController::ConnectToGameServer(const std::string& host, int port, Result connectionResult) {
  auto once = Once(std::move(connectionResult));
  try {
    _DropLobby();
    _DropGame();
    _gameSession = std::make_unique<GameSession>();
    _gameSession->_TimeOut = ConnectTimeOutMs;
    _gameSession->RequestDeadlineSeconds = RequestDeadlineSeconds;
    _gameSession->MaxReceivedBytes = MaxReceivedBytes;
    _gameSession->MaxReceivedPackets = MaxReceivedPackets;
    _gameSession->OnShowDisconnectInfo = [this] { ShowDisconnectInfo(); };
    // Recorded before the attempt, so GameServerEndpoint names the last server tried, reached or
    // not.
    _gameServerIP = {host, port};
    (*once)(_gameSession->ConnectToServer(host, port));
  } catch (const std::exception& e) {
    Engine::Log::Errorf("network: game connection failed: {}", e.what());
    (*once)(false);
  }
}

void NetworkController::EnterLobby(Result result) {
  auto once = Once(std::move(result));
  ConnectToLobbyServer([this, once](bool ok) {
    if (!ok || !_lobbySession) {
      (*once)(false);
      return;
    }
    auto req = std::make_unique<CL::CLEnterLobbyReqPacket>();
    req->LoginPlatformType = Login.LoginPlatformType;
    req->Key = Login.Key;
    _lobbySession->SendPacket(std::move(req), CLPacketId::LC_EnterLobbyAnsPacketId,
                              [this, once](PellowBase::PacketBase& p) {
                                auto* ans = dynamic_cast<CL::LCEnterLobbyAnsPacket*>(&p);
                                // An answer of an unexpected type leaves ans null and is handled
                                // as a refusal; p is dumped instead, since it is valid either way.
                                if (!ans || ans->ErrorCode != PellowBase::ContentsErrorCode::SUCCESS) {
                                  Engine::Log::Errorf("network: lobby entry refused: {}", DumpPacket(p));
                                  (*once)(false);
                                  return;
                                }
                                // The host arrives as Base64 of UTF-8 text. A missing field
                                // becomes "", which decodes to an empty string and is then refused
                                // by IsValidHost.
                                auto host = StrictBase64::DecodeUtf8(ans->GameServerIp.value_or(""));
                                if (!host || !EndpointCheck::IsValidHost(*host) ||
                                    !EndpointCheck::IsValidPort(ans->GameServerPort)) {
                                  Engine::Log::Error("network: lobby named an unusable game server");
                                  (*once)(false);
                                  return;
                                }
                                // Login is written only after every check has passed, so a refused
                                // answer leaves the earlier endpoint in place.
                                Login.GameServerIP = *host;
                                Login.GameServerPort = ans->GameServerPort;
                                Login.UUID = ans->Uuid.value_or("");
                                (*once)(true);
                              });
  });
}

void NetworkController::LoginGame(Result result) {
  auto once = Once(std::move(result));
  ConnectToGameServer(Login.GameServerIP, Login.GameServerPort, [this, once](bool ok) {
    if (!ok || !_gameSession) {
      (*once)(false);
      return;
    }
    auto req = std::make_unique<CG::CGLoginReqPacket>();
    req->Uuid = Login.UUID;
    req->DevelopmentVersion = DevelopmentVersion;
    req->LoginPlatformType = Login.LoginPlatformType;
    req->Key = Login.Key;
    _gameSession->SendPacket(
        std::move(req), CGPacketId::GC_LoginAnsPacketId,
        [this, once](PellowBase::PacketBase& p) {
          auto* ans = dynamic_cast<CG::GCLoginAnsPacket*>(&p);
          if (!ans) {
            (*once)(false);
            return;
          }
          // Kept for _SendReconnect, which identifies the player with UserId, ServerIp and
          // ReconnectOtp.
          Login.UserId = ans->UserId;
          Login.ServerIp = ans->ServerIp.value_or("");
          Login.ReconnectOtp = ans->ReconnectOtp;
          Login.StandardTime = ans->StandardTime;
          // The mirror applies the answer (server clock included); a malformed one fails the start.
          ServerDataContainer* mirror = ServerDataContainer::Instance();
          // The owners have bound their rows by now (the mirror binds when it starts).
          CommonPacketTable::Instance().LogUnboundOnce();
          (*once)(mirror && mirror->ApplyLoginPacket(*ans));
        },
        [once](PellowBase::ContentsErrorCode code) {
          Engine::Log::Errorf("network: game login refused with {}", PellowBase::ToString(code));
          (*once)(false);
        });
  });
}

// Returns at once; the routine goes on over later frames and LastReconnectState shows its
// progress.
void NetworkController::GameServerReconnect() { StartCoroutine(_ReconnectRoutine()); }

Engine::Routine NetworkController::_ReconnectRoutine() {
  Drovane::UIInputLockManager::StartLock(kReconnectLock, -1.0f, true);
  co_yield nullptr;
  for (int i = 0;; ++i) {
    // Must come before the call, which reports its result before returning; set afterwards, it
    // would overwrite that result and the loop below would not end.
    _reconnectState = ReconnectState::Wait;
    ConnectToGameServer(Login.GameServerIP, Login.GameServerPort, [this](bool ok) {
      // Success means only that the connection is up. Whether the server takes the player back is
      // known when the answer to _SendReconnect arrives.
      _reconnectState = ok ? ReconnectState::Success : ReconnectState::Failure;
      if (ok) _SendReconnect();
    });
    while (_reconnectState == ReconnectState::Wait) co_yield nullptr;
    // The input lock is left on here, since the reconnect answer is still due and its handlers
    // cancel it.
    if (_reconnectState == ReconnectState::Success) co_return;
    // Unscaled: a game paused at time scale 0 still reconnects.
    Engine::WaitForSecondsRealtime wait(ReconnectWaitSeconds);
    co_await wait;
    // Tested after the wait, so i runs from 0 to 9: ten attempts, each failure followed by a
    // pause, which adds up to 20 s at the default of 2 s.
    if (i >= 9) break;
  }
  Drovane::UIInputLockManager::CancelLock(kReconnectLock);
  ShowDisconnectInfo();
}

void NetworkController::_SendReconnect() {
  auto req = std::make_unique<CG::CGReconnectPacket>();
  req->UserId = Login.UserId;
  req->ServerIp = Login.ServerIp;
  req->ReconnectOtp = Login.ReconnectOtp;
  req->DevelopmentVersion = 0;
  _gameSession->SendPacket<CG::GCReconnectAnsPacket>(
      std::move(req), CGPacketId::GC_ReconnectAnsPacketId,
      std::function<void(CG::GCReconnectAnsPacket&)>([this](CG::GCReconnectAnsPacket& ans) {
        // Released before the outcome is examined, so the disconnection box never appears with
        // this lock still held.
        Drovane::UIInputLockManager::CancelLock(kReconnectLock);
        if (!ans.Success) {
          ShowDisconnectInfo();
          return;
        }
        // The password is replaced after every reconnection: the mirror's copy
        // too, with the server's standard time.
        Login.ReconnectOtp = ans.NewReconnectOtp;
        Login.StandardTime = ans.StandardTime;
        // Without a mirror, Login and the game clock are still brought up to date.
        if (ServerDataContainer* mirror = ServerDataContainer::Instance()) {
          mirror->ReconnectOtp = ans.NewReconnectOtp;
          mirror->StandardTime = ans.StandardTime;
        }
        GameTime::SetServerUtcTime(ans.StandardTime);
      }),
      [this](PellowBase::ContentsErrorCode) {
        Drovane::UIInputLockManager::CancelLock(kReconnectLock);
        ShowDisconnectInfo();
      });
}

}  // namespace VantrelPuzzle::Network
