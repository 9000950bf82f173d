/*
 * Plays the server for the fountain window: the tests write records straight into
 * ServerDataContainer and hand answers to the control board, then check paging, spinning and
 * closing. The control board carries the wheel of the own level, and higher levels appear on info
 * boards. Time moves on through Frame, so whatever waits, turns or closes is checked only after
 * enough frames have run. Messages land in a list, which lets a test prove both that a toast came
 * and that none did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "PellowGameRequestsA.h"
#include "data/GameTime.h"
#include "engine/ui/Button.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardUI.h"
#include "lobby/LobbyFixture.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/BuildingFountainUI.h"
#include "ranch/building/ui/SpinWheel.h"

using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Ranch::Building::UI::BuildingFountainBoardBase;
using VantrelPuzzle::Ranch::Building::UI::BuildingFountainInfoBoard;
using VantrelPuzzle::Ranch::Building::UI::BuildingFountainUI;
namespace CG = PellowShare::Packet::CGPacket;

class FountainWindowTest : public MiniGameBase<LobbyTest> {
 protected:
  void SetUp() override {
    MiniGameBase<LobbyTest>::SetUp();
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
    Sheet({{"Ranch/Toast_Fountain_Roulette_Opportunity_Zero", "no spin left"},
           {"SystemInfo/MaxStack_Message_Deleted", "deleted"}});
    AddBox(14001, {{64, 501, 10}, {65, 502, 11}, {66, 503, 12}});
    for (int level = 1; level <= 3; ++level) AddRoulette(level, level, 14001, 8);
  }
  void TearDown() override {
    // The callback captures this fixture, so it is emptied before the fixture goes away; a later
    // toast would otherwise write into a dead list.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = {};
    MiniGameBase<LobbyTest>::TearDown();
  }
  static ServerDataContainer* M() { return ServerDataContainer::Instance(); }
  // Opens the window on a record with the spins left, as its info answer would.
  BuildingFountainUI* OpenFountain(int16_t spinsLeft) {
    PellowBase::BuildingFountainData d;
    d.BuildingTableId = 15;
    d.BoardType = PellowBase::DailyRouletteBoardType::DailyRoulette8;
    d.OpportunityCount = spinsLeft;
    d.MaxOpportunityCount = 1;
    d.CreatedTime = VantrelPuzzle::GameTime::UtcNow();
    d.EndTime = VantrelPuzzle::GameTime::UtcNow().AddHours(5);
    // The list is replaced as a whole, so there is exactly one record, and it is in place before
    // Show runs because the callback there asks for building 15.
    M()->BuildingFountainDatas = std::vector<PellowBase::BuildingFountainData>{d};
    UI()->Show<BuildingFountainUI>([](BuildingFountainUI* w) { w->SetData(15); });
    Frame(4);
    BuildingFountainUI* w = Newest<BuildingFountainUI>();
    if (!w) return nullptr;
    w->Hide(false);
    // Null stands for either no window or a board that could not prepare, so callers assert on the
    // result before touching any board.
    if (!w->controlBoard->Prepare()) return nullptr;
    return w;
  }
  static bool Shown(const Engine::Ref<Engine::Button>& b) { return b->gameObject()->activeSelf(); }
  std::vector<std::string> toasts;
};

TEST_F(FountainWindowTest, PagesAreDebouncedAndStayWithinTheOwnAndTheLastLevel) {
  BuildingFountainUI* w = OpenFountain(1);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(w->leftBtn));
  EXPECT_TRUE(Shown(w->rightBtn));
  EXPECT_EQ(w->selectedBoard(), w->controlBoard.Get());
  // Within 500 ms of opening nothing turns.
  w->OnClickRightButton();
  EXPECT_EQ(w->selectedRouletteLevel(), 1);
  // 40 frames at 64 a second are 625 ms, enough to outlast the 500 ms pause between turns.
  Frame(40);
  w->OnClickRightButton();
  w->OnClickRightButton();  // a second tap at once is dropped
  EXPECT_EQ(w->selectedRouletteLevel(), 2);
  EXPECT_TRUE(Shown(w->leftBtn));
  auto* preview = dynamic_cast<BuildingFountainInfoBoard*>(w->selectedBoard());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->level(), 2);
  EXPECT_FALSE(w->controlBoard->enableSpin());
  Frame(40);
  w->OnClickRightButton();
  EXPECT_EQ(w->selectedRouletteLevel(), 3);
  EXPECT_FALSE(Shown(w->rightBtn));
  EXPECT_NE(w->selectedBoard(), preview);
  Frame(40);
  w->OnClickRightButton();
  EXPECT_EQ(w->selectedRouletteLevel(), 3);
  // Back from 3 the levels go 2, 1 and then 1 again: the last click falls on the own level, where
  // turning left has no effect.
  for (int level : {2, 1, 1}) {
    Frame(40);
    w->OnClickLeftButton();
    EXPECT_EQ(w->selectedRouletteLevel(), level);
  }
  EXPECT_EQ(w->selectedBoard(), w->controlBoard.Get());
  EXPECT_FALSE(Shown(w->leftBtn));
  EXPECT_TRUE(w->controlBoard->enableSpin());
}

TEST_F(FountainWindowTest, NoSpinLeftShowsTheCoolDownAndTheDisabledButtonToasts) {
  BuildingFountainUI* w = OpenFountain(0);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->controlBoard->coolComponents->activeSelf());
  EXPECT_TRUE(w->controlBoard->spinStartBtn->Disabled());
  EXPECT_EQ(w->controlBoard->spinWheel->items().size(), 8u);
  w->controlBoard->OnClickDisable();
  EXPECT_EQ(toasts, (std::vector<std::string>{"no spin left"}));
}

TEST_F(FountainWindowTest, SpinAnswerTurnsTheWheelThenTheRewardPopupClosesTheWindow) {
  BuildingFountainUI* w = OpenFountain(1);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->controlBoard->coolComponents->activeSelf());
  CG::GCBuildingFountainRouletteAnsPacket ans;
  ans.RewardItemPackageIds = {65, 66};
  PellowBase::SimpleRewardItem a, b;
  a.ItemTableId = 502;
  a.ItemAmount = 11;
  b.ItemTableId = 503;
  b.ItemAmount = 12;
  ans.RewardItems = {a, b};
  // auto makes a copy, so lowering its count leaves the stored record at 1 until OnSpinAnswer
  // writes the answer's record back.
  auto spent = M()->BuildingFountainDatas->front();
  spent.OpportunityCount = 0;
  ans.datas = {spent};
  w->controlBoard->OnSpinAnswer(ans);
  EXPECT_EQ(M()->BuildingFountainDatas->front().OpportunityCount, 0);
  EXPECT_TRUE(w->controlBoard->IsWheelTurning());
  EXPECT_FALSE(w->leftBtn->interactable());
  EXPECT_TRUE(w->controlBoard->spinStartBtn->Disabled());
  // While it turns the disabled button says nothing.
  w->controlBoard->OnClickDisable();
  EXPECT_TRUE(toasts.empty());
  int frames = 0;
  // The limit is 30 s of frames, so a wheel that never stops fails at the assertion below instead
  // of hanging the run.
  while (w->controlBoard->IsWheelTurning() && frames < 64 * 30) {
    Frame();
    ++frames;
  }
  ASSERT_FALSE(w->controlBoard->IsWheelTurning());
  EXPECT_TRUE(w->rightBtn->interactable());
  Frame(8);
  auto* reward = Newest<VantrelPuzzle::GameItem::RewardUI>();
  ASSERT_NE(reward, nullptr);
  reward->Close();
  Frame(8);
  EXPECT_TRUE(Open<BuildingFountainUI>().empty());
}

TEST_F(FountainWindowTest, AnAnswerWithEmptyListsToastsAndCloses) {
  BuildingFountainUI* w = OpenFountain(1);
  ASSERT_NE(w, nullptr);
  CG::GCBuildingFountainRouletteAnsPacket ans;
  // A package id alone is not enough: RewardItems and datas stay empty, and the board then starts
  // no spin, shows the deleted message and closes.
  ans.RewardItemPackageIds = {65};
  w->controlBoard->OnSpinAnswer(ans);
  EXPECT_FALSE(w->controlBoard->IsRouletteSpinOn());
  Frame(4);
  EXPECT_EQ(toasts, (std::vector<std::string>{"deleted"}));
  EXPECT_TRUE(Open<BuildingFountainUI>().empty());
}
