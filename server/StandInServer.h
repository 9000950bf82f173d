#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PellowTypes.h"
#include "server/PlayerStore.h"

namespace VantrelPuzzle::StandIn {

// A new account's starting state beyond local play's usual seeds, for a goal
// whose road needs more than a new account holds (`standin-server --seed
// NAME=VALUE`). Seeds shape the account only; every rule stays as it is.
struct AccountSeeds {
  // Stages 1..N cleared with three stars each ("stages-cleared=N").
  int stagesCleared = 0;
  // No stage ticket left: the charge starts from now ("stage-tickets-spent=1").
  bool stageTicketsSpent = false;
  // The first N capture attempts with a cage miss, so the battle offers its
  // retry ("capture-misses=N"); the rolls decide the attempts after them.
  int captureMisses = 0;
  // Items the bag holds from its first seeding, COUNT of each ("bag-item=ID:COUNT", repeatable).
  std::vector<std::pair<int32_t, int64_t>> bagItems;
  // Points the account holds in a total-war season, ranked among its entrants
  // ("totalwar-ranked=SEASON:POINTS").
  int32_t totalWarSeason = 0;
  int64_t totalWarPoints = 0;
};

struct ServerOptions {
  // 0 picks an ephemeral port; the chosen ports are returned by LobbyPort/GamePort.
  int lobbyPort = 20010;
  int gamePort = 20020;
  std::string dbPath = ":memory:";
  // Seconds a lobby uuid stays good for the game login.
  int64_t ticketSeconds = 600;
  // Records per page of the paged list answers (small in tests).
  int pageSize = 50;
  // The assets folder whose tables/ the stage rules read; empty: $VANTREL_ASSETS, else "assets".
  std::string assetsPath{};
  // Set: every capture attempt with a cage succeeds (true) or fails (false)
  // instead of being rolled.
  std::optional<bool> forceCapture{};
  // Seed of the capture rolls.
  uint64_t captureSeed = 7;
  // Ranked rows per page of the ranking answers.
  int rankingPageSize = 20;
  // Local play: named ranked players, an attendance event for each account
  // and a first main quest ready to collect.
  bool seedLocalPlay = false;
  // Applied to every account the lobby makes.
  AccountSeeds seeds{};
  // Local play of one stage over and over (an in-process option, no switch of
  // the server's command line): a start spends no tickets and a stage with
  // three stars may be started again.
  bool replayStages = false;
  // Administrator commands (they change any account) are refused unless set;
  // with it set, new accounts are stored as administrators (GM).
  bool adminCommands = false;
  // Limits against hostile or broken peers (tests use small values).
  // A frame started but not finished within this closes its connection.
  int64_t frameTimeoutMs = 30'000;
  // Silence this long closes a connection; above the client's 540 s heartbeat.
  int64_t idleTimeoutMs = 600'000;
  // Connections held per port; the next one is closed on accept.
  int maxConnectionsPerPort = 1024;
  // Fragment bytes held unjoined across all connections; the one that passes it is closed.
  size_t maxFragmentBytes = 64u << 20;
  // Lobby entries and new accounts one connection may make (a client makes
  // one entry); the entry past either is refused SERVER_FULL and the
  // connection closed.
  int lobbyEntriesPerConnection = 4;
  int accountsPerConnection = 1;
  // New accounts across the lobby port: a bucket of `accountsBurst` that
  // refills at `accountsPerSecond`; an entry that would make one more while it
  // is empty is refused SERVER_FULL. The burst covers many clients booting
  // together on one machine.
  int accountsBurst = 100;
  int accountsPerSecond = 20;
  // Entries the received log keeps (the newest); 0 keeps none.
  size_t receivedLogSize = 4096;
  // The store's key of purchase tokens (`receiptKey` of platform/standin-config.json)
  // and the game's package name; cash goods need a token signed with it. Never logged.
  std::string receiptKey = "vantrel-standin-receipt-key";
  std::string packageName = "com.vantrel.puzzle";
  // Mails per load answer.
  int mailBatchSize = 20;
  // The day and week quests reset at this UTC hour, the week ones on this
  // day of the week (0 Sunday), as the quest window counts down to them.
  int questResetHour = 0;
  int questResetDay = 1;
  // A taken capture-mission box opens again at the next whole multiple of this
  // many seconds since the epoch (UTC): a day is the next UTC midnight. Below
  // one minute counts as a day.
  int64_t captureRewardPeriodSeconds = 86400;
  // The least seconds a stage, search or total-war battle lasts, measured by
  // the server from its start to its end (and, for the total war, claimed by
  // the end): an earlier end is refused (ABUSE_ELAPSED_TIME). 0 for local play,
  // whose lock-step battles run faster than the wall clock.
  int64_t minBattleSeconds = 0;

  // Faults a scripted run asks for, each once per server: the first built-in
  // answer to `refuseRequestId` carries `refuseCode` (its rows undone); the
  // game connection that sent the first `dropAfterRequestId` closes once
  // that answer is written; every answer to `padAnswerRequestId` carries an
  // unknown field that takes its frame past one fragment. Unset: none (a
  // frame whose body decodes to id 0 matches no fault).
  std::optional<int> refuseRequestId{};
  PellowBase::ContentsErrorCode refuseCode = PellowBase::ContentsErrorCode::UNKNOWN;
  std::optional<int> dropAfterRequestId{};
  std::optional<int> padAnswerRequestId{};

  // `assetsPath`, else $VANTREL_ASSETS, else "assets".
  std::string AssetsRoot() const;
};

class StandInServer;

// What a built-in game answer may use: the store, the logged-in user of the
// connection and the server's options. The dispatcher runs no family's
// answer before a login; 0 reaches one only from a test's direct call.
struct GameContext {
  StandInServer& server;
  PlayerStore& store;
  int64_t userId = 0;
  const ServerOptions& options;
  // Writes that stand even when the answer is a refusal (whose other writes
  // are undone): run after the rollback.
  std::vector<std::function<void()>> keepOnRefusal{};
  // What `RewardRows::Grant` gave during this answer, for the quests that
  // count items and pieces got (any family's grant).
  struct Granted {
    int32_t itemTableId = 0;
    int64_t amount = 0;
    PellowBase::ItemType type = PellowBase::ItemType::None;
  };
  std::vector<Granted> granted{};
};

// One packet the stand-in received.
struct ReceivedPacket {
  bool lobby = false;
  int connection = 0;
  int packetId = 0;
  int64_t footPrint = 0;
  size_t bodyBytes = 0;
  std::string dump;  // redacted
};

// The lobby and game stand-ins on 127.0.0.1, one io thread; scriptable by tests
// from any thread.
class StandInServer {
 public:
  using PacketPtr = std::unique_ptr<PellowBase::PacketBase>;
  // Answers to one request; an empty list sends nothing.
  using Answer = std::function<std::vector<PacketPtr>(const PellowBase::PacketBase& request)>;

  explicit StandInServer(ServerOptions options = {});
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  void Start();
  void Stop();
  int LobbyPort() const { return _lobbyPort; }
  int GamePort() const { return _gamePort; }

  // Built-in answers of the game families (installed by the constructor, one
  // file per family under server/). A scripted answer for the same id wins.
  using BuiltInAnswer =
      std::function<std::vector<PacketPtr>(GameContext& context, const PellowBase::PacketBase& request)>;
  void AddBuiltIn(int requestId, BuiltInAnswer answer);
  // Every game request with a built-in answer (the families' and the
  // server's own, the login among them), in id order.
  std::vector<int> HandledRequestIds() const;
  // Notifies a family adds to the bundle of one after-login data step, before
  // the step's answer.
  using StepNotifies = std::function<std::vector<PacketPtr>(GameContext& context)>;
  void AddStepNotifies(int step, StepNotifies notifies);
  // Runs after a built-in answer of that request (any family's), and may append
  // to what is sent: another family's reaction to it.
  using AfterBuiltIn =
      std::function<void(GameContext& context, const PellowBase::PacketBase& request, std::vector<PacketPtr>& out)>;
  void AddAfterBuiltIn(int requestId, AfterBuiltIn after);
  // Runs after every built-in answer, behind that request's own reactions.
  void AddAfterEveryBuiltIn(AfterBuiltIn after);

  // Script.
  void SetAnswer(int requestId, Answer answer);
  void ClearAnswer(int requestId);
  // The answer's error code for a request; the answer carries only the code.
  void SetErrorCode(int requestId, PacketPtr answerTemplate, PellowBase::ContentsErrorCode code);
  void PushToGame(PacketPtr packet);
  void PushAfterRequest(int requestId, std::function<PacketPtr()> make);
  void CloseGameNow();
  void CloseLobbyNow();
  void CloseAfterRequest(int requestId);
  // Writes the first half of a frame, then closes.
  void CloseGameMidFrame();
  void SendRawToGame(std::vector<std::byte> bytes, bool byteByByte = false);
  // Closes or reopens the game listener (attempts are then refused).
  void SetGameListening(bool listening);

  std::vector<ReceivedPacket> Received() const;
  size_t ReceivedCount(int packetId) const;
  int GameConnections() const;
  int LobbyConnections() const;
  int GameConnectionsAccepted() const;
  PlayerStore& Store() { return *_store; }
  // Waits on the condition with a bound; true when it held.
  bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) const;

  static std::vector<std::byte> Encode(const PellowBase::PacketBase& packet, bool lobby);
  // As Encode, with an unknown envelope field of `padding` bytes after the
  // packet's own (a reader skips it): a frame as large as wanted.
  static std::vector<std::byte> EncodePadded(const PellowBase::PacketBase& packet, bool lobby, size_t padding);

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
  std::unique_ptr<PlayerStore> _store;
  ServerOptions _options;
  int _lobbyPort = 0;
  int _gamePort = 0;
};

}  // namespace VantrelPuzzle::StandIn
