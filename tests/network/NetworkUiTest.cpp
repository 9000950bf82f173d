#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "gameui/common/UIToastMessage.h"
#include "network/CommonPacketTable.h"
#include "network/GameSession.h"
#include "network/NetworkUi.h"
#include "root/NetworkUiDefaults.h"

using namespace VantrelPuzzle::Network;
namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;

namespace {

// The session's boxes and toasts reach what the game installed, at the point
// the session shows them: the common error box before the request's own error
// handler, the return-to-main toast while the common rows apply.
class NetworkUiTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    NetworkUi::ShowOK = nullptr;
    NetworkUi::ShowToast = nullptr;
    NetworkUi::RestartGame = nullptr;
    NetworkUi::OpenUrl = nullptr;
    session = std::make_unique<GameSession>();
    awaited = session.get();
    session->OnShowDisconnectInfo = [] {};
    ASSERT_TRUE(session->ConnectToServer("127.0.0.1", server->GamePort()));
    ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
  }
  void TearDown() override {
    awaited = nullptr;
    session.reset();
    NetworkUi::InstallGameDefaults({});
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    NetFixture::TearDown();
  }
  void InstallRecorders() {
    NetworkUi::InstallGameDefaults({
        [this](const std::string& text, const std::string*, std::function<void()>) { order.push_back("box " + text); },
        [this](const std::string& text) { order.push_back("toast " + text); },
        [this] { order.push_back("restart"); },
    });
  }
  // Sends a building time reduction the stand-in refuses with `code`.
  void SendRefused(ContentsErrorCode code) {
    server->SetErrorCode(524, std::make_unique<CG::GCBuildingReduceEndTimeAnsPacket>(), code);
    session->SendPacketAutoLockT<CG::GCBuildingReduceEndTimeAnsPacket>(
        std::make_unique<CG::CGBuildingReduceEndTimeReqPacket>(), CGPacketId::GC_BuildingReduceEndTimeAnsPacketId,
        [this](CG::GCBuildingReduceEndTimeAnsPacket&) { order.push_back("answer"); },
        [this](ContentsErrorCode c) { order.push_back("error handler " + PellowBase::ToString(c)); });
  }
  void Settle() {
    ASSERT_TRUE(StepUntil([&] { return session->PendingCount() == 0; }, [&] { session->Update(); }));
  }

  std::unique_ptr<GameSession> session;
  std::vector<std::string> order;
};

TEST_F(NetworkUiTest, CommonErrorBoxReachesTheInstalledBoxBeforeTheRequestsErrorHandler) {
  enum class Install { BeforeDefaults, AfterDefaults, Never };
  struct Case {
    const char* name;
    Install install;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"installed before the defaults are taken",
       Install::BeforeDefaults,
       {"box SystemInfo/MaxStack_Inventory", "error handler MAX_STACK_ITEM"}},
      {"installed after the defaults were taken",
       Install::AfterDefaults,
       {"box SystemInfo/MaxStack_Inventory", "error handler MAX_STACK_ITEM"}},
      {"never installed", Install::Never, {"error handler MAX_STACK_ITEM"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    order.clear();
    NetworkUi::InstallGameDefaults({});
    NetworkUi::ShowOK = nullptr;
    if (c.install == Install::BeforeDefaults) InstallRecorders();
    NetworkUi::UseDefaults();
    if (c.install == Install::AfterDefaults) InstallRecorders();
    SendRefused(ContentsErrorCode::MAX_STACK_ITEM);
    Settle();
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(LogsContain("no message box installed; \"SystemInfo/MaxStack_Inventory\" not shown"),
              c.install == Install::Never);
  }
}

TEST_F(NetworkUiTest, ReturnToMainToastReachesTheInstalledToastBeforeTheSubscribers) {
  InstallRecorders();
  GameSession::BindOwnCommonRows();
  session->RegistPacketHandler(
      CGPacketId::GC_ReturnToMainPacketId, [this](PellowBase::PacketBase&) { order.push_back("subscriber"); }, false);
  auto notice = std::make_unique<CG::GCReturnToMainPacket>();
  notice->Reason = PellowBase::ReturnToMainReason::KICK;
  server->PushToGame(std::move(notice));
  ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }, [&] { session->Update(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"toast ReturnToMain : KICK", "subscriber"}));
}

TEST_F(NetworkUiTest, GameDefaultsShowTheSharedToast) {
  std::vector<std::string> shown;
  VantrelPuzzle::UIToastMessage::OnShowRequested() = [&shown](const std::string& text) { shown.push_back(text); };
  VantrelPuzzle::NetworkUiDefaults::Install();
  GameSession::BindOwnCommonRows();
  auto notice = std::make_unique<CG::GCReturnToMainPacket>();
  notice->Reason = PellowBase::ReturnToMainReason::KICK;
  server->PushToGame(std::move(notice));
  ASSERT_TRUE(
      StepUntil([&] { return shown == std::vector<std::string>{"ReturnToMain : KICK"}; }, [&] { session->Update(); }));
  VantrelPuzzle::UIToastMessage::ResetForTests();
}

}  // namespace
