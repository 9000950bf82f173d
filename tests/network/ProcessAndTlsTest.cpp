#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "NetFixture.h"
#include "PellowEnums.h"
#include "engine/GameObject.h"
#include "network/NetworkController.h"
#include "platform/HttpClient.h"
#include "server/VersionCheckService.h"

using namespace VantrelPuzzle::Network;
using VantrelPuzzle::StandIn::VersionCheckService;

namespace {

#ifdef STANDIN_SERVER_PATH
TEST_F(NetFixture, LogsInAgainstTheStandInProcess) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child's stdout becomes the pipe, which carries the chosen ports back to the parent.
    dup2(out[1], 1);
    close(out[0]);
    execl(STANDIN_SERVER_PATH, STANDIN_SERVER_PATH, "--lobby-port", "0", "--game-port", "0", nullptr);
    // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // With the parent's write end still open, the read below would never see end of file if the
  // child died before printing.
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  int lobbyPort = 0, gamePort = 0;
  ASSERT_EQ(std::fscanf(f, "lobby %d game %d", &lobbyPort, &gamePort), 2);
  auto* controller = Engine::GameObject::Create("Network")->AddComponent<NetworkController>();
  controller->LobbyHosts[0] = "127.0.0.1";
  controller->LobbyPort = lobbyPort;
  controller->Login.Key = "process-key";
  std::vector<bool> lobby, game;
  controller->EnterLobby([&](bool ok) { lobby.push_back(ok); });
  ASSERT_TRUE(StepUntil([&] { return !lobby.empty(); }));
  EXPECT_EQ(lobby, std::vector<bool>{true});
  // The test set only the lobby port, so the game port must have been learned by entering the
  // lobby.
  EXPECT_EQ(controller->Login.GameServerPort, gamePort);
  controller->LoginGame([&](bool ok) { game.push_back(ok); });
  ASSERT_TRUE(StepUntil([&] { return !game.empty(); }));
  EXPECT_EQ(game, std::vector<bool>{true});
  Engine::World::Reset();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  std::fclose(f);
  // True only for a process that exited by itself, so the server has to handle SIGTERM rather than
  // die of it.
  EXPECT_TRUE(WIFEXITED(status));
}
#endif

TEST_F(NetFixture, HttpsVersionCheckTrustsOnlyTheGivenCa) {
  const auto dir = std::filesystem::temp_directory_path() / ("vantrel-tls-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto key = (dir / "key.pem").string();
  const auto cert = (dir / "cert.pem").string();
  // Self-signed, so the one file serves both as the server's certificate and as the client's CA.
  const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost "
                          "-addext subjectAltName=DNS:localhost -keyout " + key + " -out " + cert +
                          " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
  VersionCheckService service(cert, key);
  ASSERT_GT(service.Start(0), 0);
  service.SetReply({200, "SUCCESS", "127.0.0.1", std::to_string(server->LobbyPort()), ""});
  auto* controller = Engine::GameObject::Create("Network")->AddComponent<NetworkController>();
  controller->serverType = ServerType::QA;
  controller->VersionCheckBaseUrl = service.BaseUrl();
  // Only CaFile differs between the rounds, so the differing results come from trust in the
  // certificate.
  for (bool trusted : {true, false}) {
    SCOPED_TRACE(trusted);
    controller->CaFile = trusted ? cert : std::string();
    boxes.clear();
    std::vector<bool> results;
    controller->ConnectToLobbyServer([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{trusted});
    if (!trusted) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text.rfind("Version Check ConnectionError :", 0), 0u);
    }
  }
  std::string why;
  EXPECT_FALSE(VantrelPuzzle::Platform::HttpClient::Allowed("http://example.com/x", why));
  EXPECT_FALSE(VantrelPuzzle::Platform::HttpClient::Allowed("ftp://127.0.0.1/x", why));
  EXPECT_TRUE(VantrelPuzzle::Platform::HttpClient::Allowed("http://127.0.0.1:5/x", why));
  std::filesystem::remove_all(dir);
}

}  // namespace
