// A request the server never answers, in the whole client: the lobby's mail
// load fails at its deadline with the disconnection box, and a stage started
// after it plays to its end meanwhile without waiting for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "PellowGameRequestsB.h"
#include "battle/BattleManager.h"
#include "data/localization/Localization.h"
#include "engine/Time.h"
#include "network/BaseSession.h"
#include "network/NetworkController.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "stage/UIStageEnterPop.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using VantrelPuzzle::Localization;
using VantrelPuzzle::Battle::BattleManager;
using VantrelPuzzle::Battle::BattleState;
using VantrelPuzzle::Network::BaseSession;
using VantrelPuzzle::Network::NetworkController;

class UnansweredRequest : public BootTest {
 protected:
  void TearDown() override {
    BaseSession::onSend = nullptr;
    BaseSession::OnPacket = nullptr;
    BootTest::TearDown();
  }
  static double Now() { return Engine::Time::unscaledTimeAsDouble(); }
};

TEST_F(UnansweredRequest, TheLobbysMailLoadFailsAtItsDeadlineAndAStageStartedAfterItPlaysMeanwhile) {
  // Frames by hand, deadlines on game time: the frames still wait for every
  // answer that comes, so only the silent request's deadline can pass.
  inLockStep = false;
  constexpr int kMailLoad = static_cast<int>(CG::CGLoadMailReqPacket::kId);
  server->SetAnswer(kMailLoad, [](const PellowBase::PacketBase&) {
    return std::vector<VantrelPuzzle::StandIn::StandInServer::PacketPtr>{};
  });
  // The deadline counts from the request's hand-over to the session.
  std::optional<double> mailAsked;
  BaseSession::onSend = [&mailAsked](const PellowBase::PacketBase& p) {
    if (p.PacketId == kMailLoad && !mailAsked) mailAsked = Now();
  };
  BeginRun();
  ASSERT_TRUE(Until([&] { return InLobby() && mailAsked; })) << "last state " << (states.empty() ? "-" : states.back());
  auto* session = NetworkController::Instance()->GetGameSession();
  ASSERT_NE(session, nullptr);
  ASSERT_EQ(session->PendingCount(PellowShare::Packet::CGPacketId::GC_LoadMailAnsPacketId), 1u);
  // Nothing waits for the lobby's mail: frames stepped by hand never stand
  // still for its answer (lock-step ones only briefly).
  if (auto awaited = session->AwaitedAnswers()) {
    ASSERT_EQ(std::count(awaited->answerIds.begin(), awaited->answerIds.end(),
                         static_cast<int>(CG::GCLoadMailAnsPacket::kId)),
              0);
  }

  // The box stays open; the stage starts from the lobby as its popup does.
  answer.pressBoxes = false;
  const size_t boxesBefore = boxes.size();
  std::optional<double> stageEnded;
  BaseSession::OnPacket = [&stageEnded](const char*, bool outgoing, const PellowBase::PacketBase& p) {
    if (!outgoing && p.PacketId == static_cast<int>(CG::GCEndStageAnsPacket::kId) && !stageEnded) stageEnded = Now();
  };
  std::optional<PellowBase::ContentsErrorCode> refused;
  ASSERT_TRUE(VantrelPuzzle::Stage::UIStageEnterPop::_StartStageBattle(
      1, 1, [&refused](PellowBase::ContentsErrorCode code) { refused = code; }));
  const double deadline = *mailAsked + 30.0;
  ASSERT_TRUE(Until([&] {
    BattleManager* battle = BattleManager::Instance();
    if (refused || !battle || battle->State != BattleState::Playing) return refused.has_value();
    auto* puzzle = VantrelPuzzle::Puzzle::PuzzleManager::Instance();
    auto* board = puzzle ? puzzle->mainPuzzleBoard.Get() : nullptr;
    if (!board) return false;
    board->AutoPlay();
    return true;
  }));
  ASSERT_FALSE(refused) << PellowBase::ToString(*refused);

  // The stage plays to its end, reported and answered, and nothing is shown
  // until the mail load's deadline.
  ASSERT_TRUE(Until([&] { return Now() >= deadline - 2 * kFrame || boxes.size() > boxesBefore; }));
  ASSERT_TRUE(stageEnded) << "the stage did not end within the mail load's deadline";
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CG::CGEndStageReqPacket::kId)), 1u);
  EXPECT_EQ(boxes.size(), boxesBefore) << boxes.back() << " at " << (Now() - *mailAsked) << " s";
  EXPECT_TRUE(session->IsConnected());

  // At it: the disconnection box, the log naming the request, nothing pending.
  ASSERT_TRUE(Until([&] { return boxes.size() > boxesBefore || Now() > deadline + 2 * kFrame; }));
  ASSERT_EQ(boxes.size(), boxesBefore + 1) << "no box " << (Now() - *mailAsked) << " s after the mail load";
  EXPECT_GE(Now(), deadline);
  EXPECT_NE(boxes.back().find(Localization::GetLocalString("SystemInfo/Disconnected")), std::string::npos)
      << boxes.back();
  EXPECT_TRUE(Logged("CGLoadMailReqPacket(2434) waited"));
  EXPECT_EQ(session->PendingCount(), 0u);
  Settle(200);
  EXPECT_EQ(boxes.size(), boxesBefore + 1);
}

}  // namespace
