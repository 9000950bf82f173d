#ifdef VANTREL_DEV_TOOLS
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "PellowGameRequestsA.h"
#include "engine/GameObject.h"
#include "engine/device/SystemInfo.h"
#include "network/NetworkController.h"
#include "network/devtools/NerworkTest.h"

using namespace VantrelPuzzle::Network;

namespace {

TEST_F(NetFixture, NerworkTestLogsTheDeviceInAsAGuestWithoutLoggingItsId) {
  const std::string deviceId = "device-id-7c1e2f9a";
  const std::string before = Engine::SystemInfo::DeviceUniqueIdentifier();
  Engine::SystemInfo::SetDeviceUniqueIdentifier(deviceId);
  auto* go = Engine::GameObject::Create("Network");
  auto* controller = go->AddComponent<NetworkController>();
  controller->LobbyHosts[0] = "127.0.0.1";
  controller->LobbyPort = server->LobbyPort();
  auto* tool = go->AddComponent<NerworkTest>();
  tool->ConnectToLobby();
  ASSERT_TRUE(StepUntil([&] {
    return tool->CurrentStep() == NerworkTest::Step::LoggedIn || tool->CurrentStep() == NerworkTest::Step::Failed;
  }));
  EXPECT_EQ(tool->CurrentStep(), NerworkTest::Step::LoggedIn);
  EXPECT_EQ(controller->GetLobbySession(), nullptr);
  ASSERT_NE(controller->GetGameSession(), nullptr);
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId)), 1u);
  for (const auto& r : server->Received()) EXPECT_EQ(r.dump.find(deviceId), std::string::npos) << r.dump;
  EXPECT_FALSE(LogsContain(deviceId));
  Engine::SystemInfo::SetDeviceUniqueIdentifier(before);
}

TEST_F(NetFixture, NerworkTestWithoutAControllerFailsWithALogLine) {
  auto* tool = Engine::GameObject::Create("Tool")->AddComponent<NerworkTest>();
  tool->ConnectToLobby();
  EXPECT_EQ(tool->CurrentStep(), NerworkTest::Step::Failed);
  EXPECT_TRUE(LogsContain("no network controller"));
}

}  // namespace
#endif
