// standin-server: the lobby and game stand-ins as a process, on 127.0.0.1.
#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DateTime.h"
#include "server/AccountSeeds.h"
#include "server/StandInServer.h"
#include "server/VersionCheckService.h"

namespace {
// The handler does nothing but set this flag. main polls it, so the servers are stopped on the
// main thread and not inside a signal handler.
std::atomic<bool> stop{false};
void OnSignal(int) { stop = true; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Stand-in lobby and game servers on loopback"};
  VantrelPuzzle::StandIn::ServerOptions options;
  app.add_option("--lobby-port", options.lobbyPort, "lobby port (0: ephemeral)");
  app.add_option("--game-port", options.gamePort, "game port (0: ephemeral)");
  app.add_option("--db", options.dbPath, "SQLite file of the players");
  // Not given is -1, because 0 is a real request, for an ephemeral port. A negative value leaves
  // the service unstarted.
  int versionPort = -1;
  app.add_option("--version-port", versionPort, "version-check service port (0: ephemeral; default: not started)");
  std::string capture = "roll";
  app.add_option("--capture", capture, "capture attempts with a cage: success, fail or roll (default)")
      ->check(CLI::IsMember({"success", "fail", "roll"}));
  app.add_option("--capture-seed", options.captureSeed, "seed of the capture rolls");
  app.add_option("--capture-reward-period", options.captureRewardPeriodSeconds,
                 "seconds between capture-mission reward boxes, counted from the epoch (default: a day, UTC midnight)");
  app.add_option("--min-battle-seconds", options.minBattleSeconds,
                 "least seconds from a battle's start to its end before the end is believed (default 0)");
  bool bare = false;
  app.add_flag("--bare", bare, "no ranked players, attendance event or ready first main quest for local play");
  app.add_flag("--admin-commands,--allow-admin-commands", options.adminCommands,
               "answer administrator commands; new accounts are made administrators");
  std::string refuse;
  app.add_option("--refuse", refuse, "ID:CODE: the first answer to request ID carries error code CODE");
  // Given only when asked: unset, no request id (0 included) is a fault.
  int dropAfter = 0, padAnswer = 0;
  auto* dropAfterOption = app.add_option(
      "--drop-after", dropAfter, "the game connection closes once, after its answer to the first request of this id");
  auto* padAnswerOption =
      app.add_option("--pad-answer", padAnswer,
                     "answers to requests of this id are padded past one frame (8 KiB), so they come in fragments");
  std::vector<std::string> seeds;
  app.add_option("--seed", seeds,
                 "a new account's starting state, NAME=VALUE, repeatable: stages-cleared=N, stage-tickets-spent=1, "
                 "capture-misses=N, bag-item=ID:COUNT, totalwar-ranked=SEASON:POINTS");
  std::string clockFrom;
  app.add_option("--clock-from", clockFrom,
                 "the servers' UTC clock starts at this moment (yyyy-MM-ddTHH:mm:ssZ) and runs on from it; "
                 "the client follows the server's time");
  std::string platformConfig;
  app.add_option("--platform-config", platformConfig,
                 "the platform stand-ins' JSON settings, whose receiptKey and packageName check cash receipts");
  // Fills the variables bound above. On a bad argument or --help the macro returns from main with
  // an exit code, so nothing may be opened or started before it.
  CLI11_PARSE(app, argc, argv);
  // Both ints default to 0, so their values cannot tell "--drop-after 0" from no option at all;
  // count() can.
  if (dropAfterOption->count() > 0) options.dropAfterRequestId = dropAfter;
  if (padAnswerOption->count() > 0) options.padAnswerRequestId = padAnswer;
  if (!platformConfig.empty()) {
    std::ifstream in(platformConfig);
    // With exceptions off, bad text gives a discarded value instead of a throw. An empty or
    // unopened file has nothing to parse and ends in the same error below.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!in || json.is_discarded() || !json.is_object()) {
      std::fprintf(stderr, "standin: %s is no JSON object; cannot check receipts\n", platformConfig.c_str());
      return 1;
    }
    // A key that is absent or not a string is passed over without a message, and the option keeps
    // the value it had.
    if (json.contains("receiptKey") && json["receiptKey"].is_string()) options.receiptKey = json["receiptKey"];
    if (json.contains("packageName") && json["packageName"].is_string()) options.packageName = json["packageName"];
  }
  if (!refuse.empty()) {
    int id = 0, code = 0;
    char colon = 0, rest = 0;
    // The last %c matches only when text is left over, so exactly 3 conversions mean the whole
    // argument was used. "5:12" gives id 5 and code 12; "5:12x" converts 4 and is refused; "5-12"
    // converts 3 but fails the colon test. The id must be positive, while the code may be any int.
    if (std::sscanf(refuse.c_str(), "%d%c%d%c", &id, &colon, &code, &rest) != 3 || colon != ':' || id <= 0) {
      std::fprintf(stderr, "standin: --refuse takes ID:CODE (a request id and an error code), not %s\n",
                   refuse.c_str());
      return 1;
    }
    options.refuseRequestId = id;
    options.refuseCode = static_cast<PellowBase::ContentsErrorCode>(code);
  }
  for (const std::string& seed : seeds) {
    // An empty string from the parser means the seed was accepted. The first seed with an error
    // ends the process, before any server exists.
    if (std::string error = VantrelPuzzle::StandIn::ParseAccountSeed(seed, options.seeds); !error.empty()) {
      std::fprintf(stderr, "standin: --seed %s: %s\n", seed.c_str(), error.c_str());
      return 2;
    }
  }
  if (!clockFrom.empty()) {
    // Every server rule reads this one clock, so a goal can stand in a season's
    // reward time without a rule of its own.
    const auto start = Engine::DateTime::TryParse(clockFrom);
    if (!start) {
      std::fprintf(stderr, "standin: --clock-from takes a UTC moment such as 2035-12-31T13:00:00Z, not %s\n",
                   clockFrom.c_str());
      return 2;
    }
    using Engine::DateTime;
    // The system clock in ticks; DateTime::UtcNow would call this clock again.
    auto systemTicks = [] {
      // A tick is 100 ns, so there are 10,000,000 to the second. The system clock counts from the
      // Unix epoch, and UnixEpochTicks moves the count to DateTime's own origin: one second after
      // the epoch is UnixEpochTicks + 10,000,000.
      const auto since = std::chrono::system_clock::now().time_since_epoch();
      return std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since).count() +
             DateTime::UnixEpochTicks;
    };
    // A fixed distance between the two clocks, measured once. If the given moment lies an hour
    // ahead, the shift is 36,000,000,000 ticks, and five seconds from now the servers read that
    // moment plus five seconds.
    const int64_t shift = start->Ticks() - systemTicks();
    // Captured by value, since the clock is called long after this block's locals are gone. It is
    // set before the server is built, so that start-up already reads the shifted time.
    DateTime::SetClocks([shift, systemTicks] { return DateTime(systemTicks() + shift, Engine::DateTimeKind::Utc); },
                        {});
  }
  // IsMember leaves three possible words. "success" forces true and "fail" false; "roll" leaves
  // forceCapture untouched.
  if (capture != "roll") options.forceCapture = capture == "success";
  options.seedLocalPlay = !bare;

  // A player file of another layout is refused when the server opens it.
  std::unique_ptr<VantrelPuzzle::StandIn::StandInServer> running;
  // Construction and start share one handler, as either may throw. The pointer is declared outside
  // the block so that the server outlives it.
  try {
    running = std::make_unique<VantrelPuzzle::StandIn::StandInServer>(options);
    running->Start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "standin: cannot start: %s\n", e.what());
    return 1;
  }
  VantrelPuzzle::StandIn::StandInServer& server = *running;
  // The version check names this lobby.
  VantrelPuzzle::StandIn::VersionCheckService versionCheck;
  if (versionPort >= 0) {
    VantrelPuzzle::StandIn::VersionCheckService::Reply reply;
    // The real port is known only after the server has started, as an ephemeral one is chosen
    // then. The reply is set before the service starts, so no request can be answered with the
    // default port 20010.
    reply.lobbyPort = std::to_string(server.LobbyPort());
    versionCheck.SetReply(reply);
    const int port = versionCheck.Start(versionPort);
    if (port < 0) {
      std::fprintf(stderr, "standin: cannot start the version check on port %d\n", versionPort);
      // The lobby and game servers already run at this point, so they are stopped before leaving.
      server.Stop();
      return 1;
    }
    std::printf("version %d\n", port);
  }
  std::printf("lobby %d\ngame %d\n", server.LobbyPort(), server.GamePort());
  // A piped stdout is buffered in full. Without the flush, a program waiting to read the ports
  // would see nothing while this process keeps running.
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Reached within about 50 ms of the signal. The version check stops first, so that it does not
  // name a lobby that has already gone.
  versionCheck.Stop();
  server.Stop();
  return 0;
}
