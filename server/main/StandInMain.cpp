// standin-server: the lobby and game stand-ins as a process, on 127.0.0.1.
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/StandInServer.h"

namespace {
std::atomic<bool> stop{false};
void OnSignal(int) { stop = true; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Stand-in lobby and game servers on loopback"};
  VantrelPuzzle::StandIn::ServerOptions options;
  app.add_option("--lobby-port", options.lobbyPort, "lobby port (0: ephemeral)");
  app.add_option("--game-port", options.gamePort, "game port (0: ephemeral)");
  app.add_option("--db", options.dbPath, "SQLite file of the players");
  CLI11_PARSE(app, argc, argv);

  VantrelPuzzle::StandIn::StandInServer server(options);
  try {
    server.Start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "standin: cannot start: %s\n", e.what());
    return 1;
  }
  std::printf("lobby %d\ngame %d\n", server.LobbyPort(), server.GamePort());
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  server.Stop();
  return 0;
}
