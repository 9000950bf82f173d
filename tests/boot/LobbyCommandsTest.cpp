/*
 * Tests the lobby command that offers to resume an interrupted capture battle. Its task finishes
 * with true when the following lobby commands may run and with false when the resumed battle takes
 * over. The fixture boots to the lobby, the tests write an interrupted search straight into the
 * client's mirror, answer the message box and count the delete and start requests at the server.
 */
#include <algorithm>

#include "BootFixture.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "lobby/LobbyCommands.h"
#include "network/state/ServerDataContainer.h"

using VantrelPuzzle::Localization;
using VantrelPuzzle::Lobby::CheckCaptureModeContinue;

namespace {

constexpr int kDeleteId = static_cast<int>(PellowShare::Packet::CGPacket::CGDeleteSearchProgressReqPacket::kId);
constexpr int kStartId = static_cast<int>(PellowShare::Packet::CGPacket::CGStartSearchReqPacket::kId);

class CaptureCheck : public BootTest {
 public:
  void SetUp() override {
    BootTest::SetUp();
    BeginRun();
    ASSERT_TRUE(Until(InLobby));
    Settle(60);
    // The box must stay open until a test answers it, so automatic answers go off after the boot.
    // Clearing boxes keeps texts from the boot out of the later checks on boxes.back().
    autoAnswer = false;
    boxes.clear();
  }
  // An interrupted capture on map 7, spot 3, whose area expires `expiresIn` from now.
  void Interrupted(Engine::TimeSpan expiresIn) {
    auto* m = VantrelPuzzle::Network::ServerDataContainer::Instance();
    PellowBase::SearchProgress p;
    p.SearchMapId = 7;
    p.Index = 3;
    p.HeroId = 2;
    m->SearchProgress = p;
    PellowBase::SearchData area;
    // The area carries the same map id as the progress and is stored under it, so the two can be
    // matched. A negative expiresIn puts ExpireTime in the past: minus one minute makes the search
    // already expired.
    area.SearchMapId = 7;
    area.ExpireTime = VantrelPuzzle::GameTime::UtcNow() + expiresIn;
    std::map<int32_t, PellowBase::SearchData> map;
    map.emplace(7, area);
    m->SearchData = map;
  }
  VantrelPuzzle::UIMessageBox* Box() { return Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::UIMessageBox>(); }
};

}  // namespace

TEST_F(CaptureCheck, WithoutAnInterruptedBattleTheNextCommandRunsInTheSameFrame) {
  CheckCaptureModeContinue command;
  auto task = command.Execute();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.GetResult());
}

TEST_F(CaptureCheck, CancellingTheResumeDeletesOnceAndGoesOnWithoutWaiting) {
  Interrupted(Engine::TimeSpan::FromMinutes(5));
  CheckCaptureModeContinue command;
  auto task = command.Execute();
  ASSERT_TRUE(Until([&] { return Box() != nullptr; }));
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find(Localization::GetLocalString("Battle/ContinueBattleDesc")), std::string::npos);
  EXPECT_FALSE(task.IsCompleted());
  // Counted before the click, so the checks below measure just what the cancel sends.
  const size_t before =
      server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacket::CGDeleteSearchProgressReqPacket::kId));
  Box()->OnClickCancel();
  Engine::World::Step(kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.GetResult());
  ASSERT_TRUE(Until([&] {
    return server->ReceivedCount(
               static_cast<int>(PellowShare::Packet::CGPacket::CGDeleteSearchProgressReqPacket::kId)) == before + 1;
  }));
  // The wait above ends at the first delete; this further time lets a second one show up.
  Settle(20);
  EXPECT_EQ(
      server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacket::CGDeleteSearchProgressReqPacket::kId)),
      before + 1);
}

TEST_F(CaptureCheck, AnExpiredSearchIsDeletedAndTheCommandFinishesWhileItsBoxIsOpen) {
  Interrupted(Engine::TimeSpan::FromMinutes(-1));
  CheckCaptureModeContinue command;
  auto task = command.Execute();
  // The box explains, but the next lobby command does not wait for its OK.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.GetResult());
  ASSERT_TRUE(Until([&] { return Box() != nullptr; }));
  EXPECT_NE(boxes.back().find(Localization::GetLocalString("Battle/SearchTimeExpire")), std::string::npos);
  EXPECT_TRUE(Until([&] { return server->ReceivedCount(kDeleteId) == 1; }));
  EXPECT_NE(Box(), nullptr);
}

TEST_F(CaptureCheck, ResumingAsksToContinueTheBattleAndStopsTheLaterCommands) {
  Interrupted(Engine::TimeSpan::FromMinutes(5));
  CheckCaptureModeContinue command;
  auto task = command.Execute();
  ASSERT_TRUE(Until([&] { return Box() != nullptr; }));
  EXPECT_FALSE(task.IsCompleted());
  const size_t starts = server->ReceivedCount(kStartId);
  Box()->OnClickYes();
  Engine::World::Step(kFrame);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.GetResult());
  ASSERT_TRUE(Until([&] { return server->ReceivedCount(kStartId) == starts + 1; }));
  const auto received = server->Received();
  // Searched from the back to get the latest start request, the one the resume sent. The variable
  // received is a local copy of the list, so its iterators stay valid while packets still arrive.
  const auto start = std::find_if(received.rbegin(), received.rend(),
                                  [](const auto& r) { return r.packetId == static_cast<int>(kStartId); });
  ASSERT_NE(start, received.rend());
  EXPECT_NE(start->dump.find("SearchMapId: 7"), std::string::npos) << start->dump;
  EXPECT_NE(start->dump.find("Continue: true"), std::string::npos) << start->dump;
  Settle(20);
  EXPECT_EQ(server->ReceivedCount(kDeleteId), 0u);
}
