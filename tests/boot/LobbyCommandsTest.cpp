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

class CaptureCheck : public BootTest {
 public:
  void SetUp() override {
    BootTest::SetUp();
    BeginRun();
    ASSERT_TRUE(Until(InLobby));
    Settle(60);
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
    area.SearchMapId = 7;
    area.ExpireTime = VantrelPuzzle::GameTime::UtcNow() + expiresIn;
    std::map<int32_t, PellowBase::SearchData> map;
    map.emplace(7, area);
    m->SearchData = map;
  }
  VantrelPuzzle::UIMessageBox* Box() {
    return Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::UIMessageBox>();
  }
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
  const size_t before = server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacket::CGDeleteSearchProgressReqPacket::kId));
  Box()->OnClickCancel();
  Engine::World::Step(kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.GetResult());
  ASSERT_TRUE(Until([&] { return server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacket::CGDeleteSearchProgressReqPacket::kId)) == before + 1; }));
  Settle(20);
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacket::CGDeleteSearchProgressReqPacket::kId)), before + 1);
}

TEST_F(CaptureCheck, AnExpiredSearchIsClearedAndExplained) {
  Interrupted(Engine::TimeSpan::FromMinutes(-1));
  CheckCaptureModeContinue command;
  auto task = command.Execute();
  ASSERT_TRUE(Until([&] { return Box() != nullptr; }));
  EXPECT_NE(boxes.back().find(Localization::GetLocalString("Battle/SearchTimeExpire")), std::string::npos);
  EXPECT_FALSE(task.IsCompleted());
  Box()->OnClickYes();
  ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
  EXPECT_TRUE(task.GetResult());
  EXPECT_TRUE(Until([&] { return server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacket::CGDeleteSearchProgressReqPacket::kId)) == 1; }));
}
