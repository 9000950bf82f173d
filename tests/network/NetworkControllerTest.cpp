#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "NetFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIInputLockManager.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "server/VersionCheckService.h"

using namespace VantrelPuzzle::Network;
using VantrelPuzzle::StandIn::StandInServer;
using VantrelPuzzle::StandIn::VersionCheckService;
namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

namespace {

class NetworkControllerTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    auto* go = Engine::GameObject::Create("Network");
    controller = go->AddComponent<NetworkController>();
    controller->LobbyHosts[0] = "127.0.0.1";
    controller->LobbyPort = server->LobbyPort();
    controller->ConnectTimeOutMs = 3000;
    controller->Login.Key = "guest-key-0123456789";
    ASSERT_EQ(NetworkController::Instance(), controller);
  }
  // Runs one connection road to its single result.
  std::vector<bool> Connect() {
    std::vector<bool> results;
    controller->ConnectToLobbyServer([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(StepUntil([&] { return !results.empty(); }));
    for (int i = 0; i < 5; ++i) Engine::World::Step(kFrame);
    return results;
  }
  bool FullLogin() {
    std::vector<bool> lobby, game;
    controller->EnterLobby([&](bool ok) { lobby.push_back(ok); });
    if (!StepUntil([&] { return !lobby.empty(); }) || !lobby[0]) return false;
    controller->LoginGame([&](bool ok) { game.push_back(ok); });
    return StepUntil([&] { return !game.empty(); }) && game[0];
  }

  NetworkController* controller = nullptr;
};

TEST_F(NetworkControllerTest, ServerSelectionForEveryType) {
  for (int t = 0; t <= 6; ++t) {
    SCOPED_TRACE(t);
    controller->serverType = static_cast<ServerType>(t);
    controller->VersionCheckBaseUrl = "http://127.0.0.1:1";  // refused: QA and Live go there
    boxes.clear();
    auto results = Connect();
    ASSERT_EQ(results.size(), 1u);
    if (t == 1 || t == 6) {
      EXPECT_FALSE(results[0]);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text.rfind("Version Check ConnectionError :", 0), 0u);
    } else {
      EXPECT_EQ(controller->LobbyServerHost(), controller->LobbyHosts[t]);
      EXPECT_EQ(controller->LobbyServerPort(), server->LobbyPort());
      EXPECT_EQ(results[0], t == 0 || t == 5);  // the others name hosts that do not resolve
    }
  }
}

TEST_F(NetworkControllerTest, EveryVersionCheckOutcomeCallsTheResultOnce) {
  VersionCheckService service;
  ASSERT_GT(service.Start(0), 0);
  controller->VersionCheckBaseUrl = service.BaseUrl();
  const std::string lobbyPort = std::to_string(server->LobbyPort());
  struct Case {
    const char* name;
    VersionCheckService::Reply reply;
    bool ok;
    std::string box;
  };
  std::vector<Case> cases = {
      {"success", {200, "SUCCESS", "127.0.0.1", lobbyPort, ""}, true, ""},
      {"minor", {200, "NOT_MATCHED_MINOR_VERSION", "127.0.0.1", lobbyPort, ""}, true, ""},
      {"status", {503, "SUCCESS", "127.0.0.1", lobbyPort, ""}, false, "Version Check ProtocolError :"},
      {"not json", {200, "", "", "", "<html>"}, false, "Version Check DataProcessingError :"},
      {"array", {200, "", "", "", "[1,2]"}, false, "Version Check DataProcessingError :"},
      {"no errorMsg", {200, "", "", "", "{\"lobbyIP\":\"127.0.0.1\"}"}, false, "Version Check DataProcessingError :"},
      {"unknown", {200, "SOMETHING_NEW", "127.0.0.1", lobbyPort, ""}, false, "Version Check DataProcessingError :"},
      {"bad port", {200, "SUCCESS", "127.0.0.1", "20x10", ""}, false, "Version Check DataProcessingError :"},
      {"port range", {200, "SUCCESS", "127.0.0.1", "70000", ""}, false, "Version Check DataProcessingError :"},
      {"bad host", {200, "SUCCESS", "127.0.0.1/evil", lobbyPort, ""}, false, "Version Check DataProcessingError :"},
  };
  for (int i = 1; i <= 7; ++i) {
    VersionCheckErrorMessage v = static_cast<VersionCheckErrorMessage>(i);
    static const char* names[] = {"",
                                  "CHECK_VERSION_PARAMETER",
                                  "NOT_EXIST_VERSION_INFO",
                                  "FAIL_LOAD_DB",
                                  "INVALID_VERSION_FORMAT",
                                  "INVALID_PLATFORM_TYPE",
                                  "NOT_EXIST_VERSION_INFO_DATA",
                                  "NOT_EXIST_QA_VERSION_INFO_DATA"};
    (void)v;
    cases.push_back({names[i], {200, names[i], "127.0.0.1", lobbyPort, ""}, false, names[i]});
  }
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller->serverType = ServerType::QA;
    service.SetReply(c.reply);
    boxes.clear();
    auto results = Connect();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.ok);
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text.rfind(c.box, 0), 0u) << boxes[0].text;
    }
  }
  EXPECT_EQ(service.LastQuery(), "platform=3&version=1.0.0");
  controller->serverType = ServerType::Live;
  controller->AppVersion = "2.4.1";
  service.SetReply({200, "SUCCESS", "127.0.0.1", lobbyPort, ""});
  EXPECT_EQ(Connect(), std::vector<bool>{true});
  EXPECT_EQ(service.LastQuery(), "platform=1&version=2.4.1");
}

TEST_F(NetworkControllerTest, UpdateNeededOpensStoreAndFailsOnFirstStart) {
  VersionCheckService service;
  ASSERT_GT(service.Start(0), 0);
  controller->VersionCheckBaseUrl = service.BaseUrl();
  controller->serverType = ServerType::Live;
  service.SetReply({200, "NOT_EXIST_MATCHED_MAJOR_VERSION_NEED_UPDATE_VERSION", "127.0.0.1", "1", ""});
  EXPECT_EQ(Connect(), std::vector<bool>{false});
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], NetworkController::googlePlayStoreURL);
}

TEST_F(NetworkControllerTest, LoginHeartbeatServerTimeAndReconnectLeaveNoSecretInTheLog) {
  Drovane::UICanvasTemplate::Build({});  // the input lock manager
  ASSERT_TRUE(FullLogin());
  EXPECT_EQ(controller->GetLobbySession(), nullptr);
  ASSERT_NE(controller->GetGameSession(), nullptr);
  const auto login = controller->Login;
  EXPECT_NE(login.UserId, 0);
  EXPECT_NE(login.ReconnectOtp, 0);
  EXPECT_EQ(login.GameServerIP, "127.0.0.1");
  EXPECT_EQ(controller->GameServerEndpoint().host, "127.0.0.1");
  EXPECT_EQ(controller->GameServerEndpoint().port, server->GamePort());

  // Heartbeat on unscaled time, even with the game paused.
  Engine::Time::SetTimeScale(0.0f);
  Engine::World::Step(541.0f);
  bool timeAnswered = false;
  {
    // Nothing waits for the heartbeat's answer: in step with the server the
    // frames wait briefly, so its deadline cannot pass before the answer lands.
    LockStep step;
    ASSERT_TRUE(StepUntil([&] {
      return controller->GetGameSession()->PendingCount(CGPacketId::GC_HeartBeatAnsPacketId) == 0 &&
             server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)) == 1;
    }));
    controller->GetGameSession()->SendPacket(std::make_unique<CG::CGUpdateServerTimeReqPacket>(),
                                             CGPacketId::GC_UpdateServerTimeAnsPacketId,
                                             [&](PellowBase::PacketBase&) { timeAnswered = true; });
    ASSERT_TRUE(StepUntil([&] { return timeAnswered; }));
  }
  ASSERT_TRUE(controller->GetGameSession()->IsConnected());

  // Lost connection: one box; reconnection replaces the OTP once.
  server->CloseGameNow();
  ASSERT_TRUE(StepUntil([&] { return boxes.size() == 1; }));
  EXPECT_EQ(boxes[0].text, "SystemInfo/Disconnected");
  boxes[0].onOk();
  EXPECT_EQ(restarts, 1);
  controller->GameServerReconnect();
  Engine::World::Step(kFrame);
  EXPECT_TRUE(Drovane::UIInputLockManager::IsLock("reconnect"));
  ASSERT_TRUE(StepUntil([&] { return controller->Login.ReconnectOtp != login.ReconnectOtp; }));
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CG::CGReconnectPacket::kId)), 1u);
  EXPECT_EQ(controller->LastReconnectState(), ReconnectState::Success);
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock("reconnect"));
  // The mirror holds the new password and the answer's standard time too.
  ServerDataContainer* mirror = ServerDataContainer::Instance();
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->ReconnectOtp, controller->Login.ReconnectOtp);
  EXPECT_EQ(mirror->StandardTime, controller->Login.StandardTime);
  auto got = server->Received();
  for (auto& r : got)
    if (r.packetId == static_cast<int>(CG::CGLoginReqPacket::kId)) {
      EXPECT_NE(r.dump.find("DevelopmentVersion: 209"), std::string::npos) << r.dump;
    } else if (r.packetId == static_cast<int>(CG::CGReconnectPacket::kId)) {
      EXPECT_NE(r.dump.find("DevelopmentVersion: 0"), std::string::npos) << r.dump;
    }
  EXPECT_EQ(boxes.size(), 1u);

  std::lock_guard l(logLock);
  for (auto& line : logs) {
    EXPECT_EQ(line.find(login.Key), std::string::npos) << line;
    EXPECT_EQ(line.find(login.UUID), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(login.ReconnectOtp)), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(controller->Login.ReconnectOtp)), std::string::npos) << line;
  }
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(NetworkControllerTest, TenRefusedReconnectionsThenTheBox) {
  ASSERT_TRUE(FullLogin());
  server->SetGameListening(false);
  Drovane::UICanvasTemplate::Build({});  // the input lock manager
  // Paused: the waits run on unscaled time.
  Engine::Time::SetTimeScale(0.0f);
  controller->GameServerReconnect();
  const float start = Engine::Time::unscaledTime();
  ASSERT_TRUE(StepUntil([&] { return Drovane::UIInputLockManager::IsLock("reconnect"); }));
  ASSERT_TRUE(StepUntil([&] { return !boxes.empty(); }, 20000));
  const float waited = Engine::Time::unscaledTime() - start;
  Engine::Time::SetTimeScale(1.0f);
  EXPECT_NEAR(waited, 20.0f, 0.5f);
  EXPECT_EQ(controller->LastReconnectState(), ReconnectState::Failure);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "SystemInfo/Disconnected");
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock("reconnect"));
}

TEST_F(NetworkControllerTest, LobbyLossBeforeGameShowsTheBoxAndGameConnectDropsLobby) {
  std::vector<bool> lobby;
  controller->EnterLobby([&](bool ok) { lobby.push_back(ok); });
  ASSERT_TRUE(StepUntil([&] { return !lobby.empty(); }));
  ASSERT_NE(controller->GetLobbySession(), nullptr);
  server->CloseLobbyNow();
  ASSERT_TRUE(StepUntil([&] { return boxes.size() == 1; }));
  std::vector<bool> game;
  controller->ConnectToGameServer("127.0.0.1", 1, [&](bool ok) { game.push_back(ok); });
  EXPECT_EQ(game, std::vector<bool>{false});
  EXPECT_EQ(controller->GetLobbySession(), nullptr);
}

TEST_F(NetworkControllerTest, GameLoginNeedsTheLobbyUuid) {
  std::vector<bool> lobby;
  controller->EnterLobby([&](bool ok) { lobby.push_back(ok); });
  ASSERT_TRUE(StepUntil([&] { return !lobby.empty(); }));
  controller->Login.UUID = "forged";
  std::vector<bool> game;
  controller->LoginGame([&](bool ok) { game.push_back(ok); });
  ASSERT_TRUE(StepUntil([&] { return !game.empty(); }));
  EXPECT_EQ(game, std::vector<bool>{false});
}

}  // namespace
