// The ranch's two mini-games over the in-process stand-in: the fountain's
// spin with one bonus package and the pub's cup game, each by its shipped
// goal script, and the fountain asking again when its period ends while open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "PellowGameRequestsA.h"
#include "data/GameTime.h"
#include "devtools/LobbyScript.h"
#include "network/BaseSession.h"
#include "network/PacketDump.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/BuildingHud.h"
#include "ranch/building/BuildingHudWidgets.h"
#include "ranch/building/ui/BuildingFountainUI.h"
#include "ranch/building/ui/RanchBuildingUIController.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/RanchBuildingBase.h"
#include "server/RanchMiniGameFamily.h"

namespace {

using VantrelPuzzle::DevTools::LobbyScript;
using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Ranch::Building::UI::BuildingFountainUI;
namespace CG = PellowShare::Packet::CGPacket;

class RanchMiniGamesBoot : public BootTest {
 protected:
  void SetUp() override {
    VantrelPuzzle::StandIn::RanchMiniGameSettings::fountainBonusPackages = 1;
    BootTest::SetUp();
  }
  void TearDown() override {
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    BootTest::TearDown();
    VantrelPuzzle::StandIn::RanchMiniGameSettings::fountainBonusPackages = 0;
  }
  void ToLobby() {
    BeginRun();
    ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
    Settle(300);
  }
  // Runs a shipped goal script to its end, hearing windows and packets as the console prints them.
  LobbyScript::Status RunGoal(const std::string& goal) {
    std::vector<LobbyScript::Command> commands;
    std::string error;
    EXPECT_TRUE(VantrelPuzzle::DevTools::LoadLobbyScript(std::string(LOBBY_SCRIPTS_PATH) + "/" + goal + ".txt",
                                                         commands, error))
        << error;
    LobbyScript script;
    script.Add(std::move(commands));
    script.out = [this](const std::string& line) { printed.push_back(line); };
    script.err = [this](const std::string& line) { failures.push_back(line); };
    VantrelPuzzle::Network::BaseSession::OnPacket = [&script](const char*, bool, const PellowBase::PacketBase& p) {
      script.Heard("packet " + VantrelPuzzle::Network::PacketName(p));
    };
    Engine::Ref<Drovane::UIManager> ui(Drovane::UIManager::Instance());
    const int token =
        ui->OnUIOpen.AddListener([&script](Drovane::BaseUI* w) { script.Heard("window open " + w->ClassName()); });
    const int closeToken =
        ui->OnUIClose.AddListener([&script](Drovane::BaseUI* w) { script.Heard("window close " + w->ClassName()); });
    lastStep.reset();
    Until([&] { return script.Step(RealSecondsSinceLastStep()) != LobbyScript::Status::Running; }, 120000);
    if (Drovane::UIManager* manager = ui.Get()) {
      manager->OnUIOpen.RemoveListener(token);
      manager->OnUIClose.RemoveListener(closeToken);
    }
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    return script.status();
  }
  size_t Count(int packetId) const {
    const std::vector<int> all = Requests();
    return static_cast<size_t>(std::count(all.begin(), all.end(), packetId));
  }

  std::vector<std::string> failures;
  std::vector<std::string> printed;
};

}  // namespace

TEST_F(RanchMiniGamesBoot, BothGamesPlayThroughAndTheFountainAsksAgainAtItsPeriodEnd) {
  ToLobby();
  const int spin = static_cast<int>(CG::CGBuildingFountainRouletteReqPacket::kId);
  const int info = static_cast<int>(CG::CGBuildingFountainInfoReqPacket::kId);
  const int trickery = static_cast<int>(CG::CGBuildingPubTrickeryReqPacket::kId);

  // The goal opens the fountain a second time and stops there, the window open.
  ASSERT_EQ(RunGoal("fountain"), LobbyScript::Status::Done) << (failures.empty() ? "" : failures.back());
  EXPECT_EQ(Count(spin), 1u);
  auto* mirror = ServerDataContainer::Instance();
  ASSERT_TRUE(mirror->BuildingFountainDatas && !mirror->BuildingFountainDatas->empty());
  EXPECT_EQ(mirror->BuildingFountainDatas->front().OpportunityCount, 0);

  // The period ends while the window is open: the board asks for the record again.
  BuildingFountainUI* fountain = Drovane::UIManager::Instance()->GetUI<BuildingFountainUI>();
  ASSERT_NE(fountain, nullptr);
  const size_t asked = Count(info);
  mirror->BuildingFountainDatas->front().EndTime = VantrelPuzzle::GameTime::UtcNow().AddSeconds(2);
  ASSERT_TRUE(fountain->controlBoard->Prepare());
  EXPECT_TRUE(Until([&] { return Count(info) > asked; }, 60000)) << "no new info request after the period end";
  Settle(200);
  Drovane::UIManager::Instance()->CloseUI(fountain);
  Settle(200);

  // The pick's line must name equal items (the verb fails otherwise).
  printed.clear();
  ASSERT_EQ(RunGoal("pub"), LobbyScript::Status::Done) << (failures.empty() ? "" : failures.back());
  EXPECT_EQ(Count(trickery), 1u);
  const auto pick = std::find_if(printed.begin(), printed.end(),
                                 [](const std::string& line) { return line.rfind("pick: cup 0 shows ", 0) == 0; });
  ASSERT_NE(pick, printed.end()) << "no pick line";
  EXPECT_NE(pick->find(", granted "), std::string::npos) << *pick;
}

// The shipped build road: the windmill built, levelled up, finished with
// diamonds and completed. The completion hides every part of its HUD, the
// finish icon too (the idle layout that follows never hides it).
TEST_F(RanchMiniGamesBoot, ACompletedLevelUpLeavesNoFinishIconOnItsHud) {
  ToLobby();
  ASSERT_EQ(RunGoal("ranch-build"), LobbyScript::Status::Done) << (failures.empty() ? "" : failures.back());
  auto* ranch = VantrelPuzzle::Ranch::BuildingManager::TryInstance();
  ASSERT_NE(ranch, nullptr);
  VantrelPuzzle::Ranch::RanchBuildingBase* windmill = ranch->GetBuildingBase(9);
  ASSERT_NE(windmill, nullptr);
  ASSERT_TRUE(windmill->uiController.IsAssigned());
  auto* hud = windmill->uiController->GetBuildingHud();
  ASSERT_NE(hud, nullptr);
  auto* bar = hud->buildingHudLevelUp.Get();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->levelupFinishIcon.IsAssigned());
  EXPECT_FALSE(bar->levelupFinishIcon->activeSelf());
}
