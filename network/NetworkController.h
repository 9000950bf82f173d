#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "network/GameSession.h"
#include "network/LobbySession.h"
#include "network/VersionCheckAnswer.h"
#include "platform/HttpClient.h"

namespace VantrelPuzzle::Network {

enum class ServerType : int32_t { Dev = 0, QA = 1, Personal1 = 2, Personal2 = 3, Personal3 = 4, LocalHost = 5, Live = 6 };

enum class ReconnectState : int32_t { Wait = 0, Success = 1, Failure = 2 };

// An endpoint as used to connect: the host (a name or an address) and its port.
struct ServerEndpoint {
  std::string host;
  int port = 0;
};

// What the login left for the reconnection; never logged. The boot's steps
// keep the mirror's copies of the same fields (ServerDataContainer) in step.
struct LoginState {
  PellowBase::LoginPlatformType LoginPlatformType = PellowBase::LoginPlatformType::Guest;
  std::string Key;
  std::string GameServerIP;
  int GameServerPort = 0;
  std::string UUID;
  int64_t UserId = 0;
  std::string ServerIp;
  int64_t ReconnectOtp = 0;
  Engine::DateTime StandardTime;
};

// Owns the lobby and game sessions, finds the lobby, logs in, shows the
// disconnection box once per session and reconnects.
class NetworkController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Network, NetworkController)
  using Result = std::function<void(bool)>;
  static constexpr int DevelopmentVersion = 209;

  static NetworkController* Instance() { return _instance; }

  // Settings.
  ServerType serverType = ServerType::Dev;
  std::array<std::string, 6> LobbyHosts = {"dev-lobby.vantrel.invalid", "qa-lobby.vantrel.invalid",
                                           "dev1-lobby.vantrel.invalid", "dev2-lobby.vantrel.invalid",
                                           "dev3-lobby.vantrel.invalid", "127.0.0.1"};
  int LobbyPort = 20010;
  std::string VersionCheckBaseUrl;  // no built-in host
  static inline std::string googlePlayStoreURL = "market://details?id=com.vantrel.puzzle";
  std::string CaFile;
  std::string AppVersion = "1.0.0";
  int ConnectTimeOutMs = 60000;
  // Unscaled seconds every paired request waits for its answer (both sessions).
  float RequestDeadlineSeconds = 30.0f;
  // Bytes and packets each session may hold received and not yet handled.
  size_t MaxReceivedBytes = 64u << 20;
  size_t MaxReceivedPackets = 1u << 18;
  float ReconnectWaitSeconds = 2.0f;
  // Connection attempts after failures back off, so a server that is down is
  // not hammered: after n failures in a row the next attempt waits
  // min(BackoffMaxSeconds, BackoffFirstSeconds * 2^(n-1)) of unscaled time
  // from the start of the last one (or from the loss of a connection that
  // was up). A restart destroys the root: it hands the count on first.
  float BackoffFirstSeconds = 1.0f;
  float BackoffMaxSeconds = 30.0f;
  // Seconds before the next attempt may start (0: now).
  float ConnectAttemptWait() const;
  // An attempt starts: the one still open (never reached the lobby) failed.
  void StartConnectAttempt();
  // The lobby was reached: the count starts over.
  void ConnectAttemptSucceeded();
  int FailedConnectAttempts() const { return _backoff.failed + (_backoff.open ? 1 : 0); }
  // The count holds only the loss of a connection that was up: no attempt failed since.
  bool OnlyConnectionLost() const { return !_backoff.open && _backoff.failed > 0; }
  // The restart is about to destroy this controller: the next one takes the count.
  void CarryOverRestart() { _carried = _backoff; }
  std::string CustomDeviceKey;
  std::shared_ptr<Platform::IHttpClient> Http = std::make_shared<Platform::HttpClient>();
  // Set by the boot's connection steps while they run: a lost connection is
  // theirs to report (their error state's box and its one restart), so the
  // sessions' disconnection box is not shown.
  bool bootOwnsConnection = false;

  LobbySession* GetLobbySession() const { return _lobbySession.get(); }
  GameSession* GetGameSession() const { return _gameSession.get(); }
  std::string LobbyServerHost() const { return _lobbyServerIP.host; }
  int LobbyServerPort() const { return _lobbyServerIP.port; }
  const ServerEndpoint& GameServerEndpoint() const { return _gameServerIP; }
  LoginState Login;

  void ConnectToLobbyServer(Result connectionResult);
  void ConnectToGameServer(const std::string& host, int port, Result connectionResult);
  void Disconnect();
  void GameServerReconnect();
  void ShowDisconnectInfo();

  // The boot's login steps over the operations above.
  void EnterLobby(Result result);
  void LoginGame(Result result);
  ReconnectState LastReconnectState() const { return _reconnectState; }
  // The version check's call while it is in flight (a lock-step frame waits for it).
  struct VersionCheckCall {
    std::shared_ptr<Platform::HttpCall> call;
    BaseSession::Since since;
  };
  std::optional<VersionCheckCall> VersionCheckInFlight() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Task<void> _ConnectToLobbyServer(std::shared_ptr<Result> once);
  Engine::Task<bool> _VersionCheck(std::shared_ptr<Result> once);
  bool _ConnectLobby();
  Engine::Routine _ReconnectRoutine();
  void _SendReconnect();
  void _DropLobby();
  void _DropGame();

  static inline NetworkController* _instance = nullptr;
  std::unique_ptr<LobbySession> _lobbySession;
  std::unique_ptr<GameSession> _gameSession;
  // The last endpoints used.
  ServerEndpoint _lobbyServerIP;
  ServerEndpoint _gameServerIP;
  ReconnectState _reconnectState = ReconnectState::Wait;
  struct Backoff {
    int failed = 0;
    bool open = false;  // an attempt started and has not reached the lobby
    float lastAt = 0.0f;
  };
  Backoff _backoff;
  static inline std::optional<Backoff> _carried;
  std::optional<VersionCheckCall> _versionCall;
};

}  // namespace VantrelPuzzle::Network
