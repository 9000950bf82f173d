/*
 * Plays the pub's cup game from opening the window to closing the reward, both directly and
 * through the lobby script. OpenPub sets the time of the next game and shows the window, and
 * OnAnswer hands it a hand-made server answer, which starts the shuffle. The game then goes from
 * SHUFFLE through SELECT, where a cup can be picked, to REWARD. Looped tests end each round with
 * no pub open, so the next round starts afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "PellowGameRequestsA.h"
#include "data/GameTime.h"
#include "devtools/LobbyScript.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "lobby/LobbyFixture.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/BuildingPubUI.h"
#include "ranch/building/ui/CupAndBall.h"

using VantrelPuzzle::DevTools::LobbyScript;
using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Ranch::Building::UI::BuildingPubUI;
using VantrelPuzzle::Ranch::Building::UI::CupAndBallGame;
using VantrelPuzzle::Ranch::Building::UI::CupAndBallGameCup;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

// Searches the cup's whole call log, which is not emptied here, so it stays true once the trigger
// was ever set.
bool Triggered(const CupAndBallGameCup* cup, const std::string& name) {
  for (const auto& c : cup->cupAnimator->calls())
    if (c.kind == Engine::Animator::Call::Kind::SetTrigger && c.name == name) return true;
  return false;
}

}  // namespace

class PubWindowTest : public MiniGameBase<LobbyTest> {
 protected:
  void SetUp() override {
    MiniGameBase<LobbyTest>::SetUp();
    // Tests grant 502 x11, the second of the three packages, so a game that merely kept the box's
    // order would not pass for one that put the won package first.
    AddBox(14001, {{701, 501, 10}, {702, 502, 11}, {703, 503, 12}});
    AddTrickery(1, 1, 14001);
  }
  static ServerDataContainer* M() { return ServerDataContainer::Instance(); }
  BuildingPubUI* OpenPub(double hoursToNextGame) {
    // Set before the window is shown. A negative number puts the next game in the past, which
    // makes it available now: -1 means it was due an hour ago.
    M()->PubData.nextRewardTime = VantrelPuzzle::GameTime::UtcNow().AddHours(hoursToNextGame);
    UI()->Show<BuildingPubUI>([](BuildingPubUI* w) { w->SetData(14); });
    Frame(4);
    return Newest<BuildingPubUI>();
  }
  static bool StartDisabled(BuildingPubUI* w) { return w->startBtn->Disabled(); }
  static CG::GCBuildingPubTrickeryAnsPacket Answer(std::vector<std::pair<int, int>> rewards) {
    CG::GCBuildingPubTrickeryAnsPacket ans;
    for (auto [id, amount] : rewards) {
      PellowBase::SimpleRewardItem r;
      r.ItemTableId = id;
      r.ItemAmount = amount;
      ans.RewardList.push_back(r);
    }
    return ans;
  }
};

TEST_F(PubWindowTest, AvailabilityDrivesTheStartButtonAndTheWaitText) {
  struct Case {
    double hours;
    bool available;
  };
  // With the next game 3 hours off, the cool box and the second info text are on and the start
  // button is disabled; an hour past due, it is the reverse. The input-ready components show in
  // both cases.
  for (const Case& c : {Case{3.0, false}, Case{-1.0, true}}) {
    SCOPED_TRACE(c.hours);
    BuildingPubUI* pub = OpenPub(c.hours);
    ASSERT_NE(pub, nullptr);
    EXPECT_FALSE(pub->TestMode());
    EXPECT_EQ(StartDisabled(pub), !c.available);
    EXPECT_EQ(pub->coolBoxComponent->activeSelf(), !c.available);
    EXPECT_EQ(pub->gameInfoText[0]->activeSelf(), c.available);
    EXPECT_EQ(pub->gameInfoText[1]->activeSelf(), !c.available);
    EXPECT_TRUE(pub->inputReadyComponents->activeSelf());
    EXPECT_EQ(pub->cupGame->packages().size(), 3u);
    // The window's close button closes it.
    ASSERT_NE(pub->closeBtn.Get(), nullptr);
    pub->closeBtn->Press();
    Frame(4);
    EXPECT_TRUE(Open<BuildingPubUI>().empty());
  }
  // Opening plays sound 1, closing sound 3.
  EXPECT_EQ(sounds, (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(PubWindowTest, WithoutATrickeryRowTheStartButtonStaysButNoGameStarts) {
  tables->buildingTrickeryTable = std::make_shared<VantrelPuzzle::Data::BuildingTrickeryTable>();
  BuildingPubUI* pub = OpenPub(-1.0);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(pub->trickeryData(), nullptr);
  // The button follows the game's availability alone.
  EXPECT_FALSE(StartDisabled(pub));
  EXPECT_TRUE(pub->cupGame->packages().empty());
  // Called past the enabled button: the missing row is caught at the start and reported, and
  // nothing runs.
  pub->Start야바위();
  EXPECT_FALSE(pub->running());
  EXPECT_GE(ErrorsWith("no trickery row"), 1u);
}

TEST_F(PubWindowTest, AnEmptyBoxStillPlaysAndThePickedCupRevealsTheGrantedReward) {
  AddBox(14002, {});
  tables->buildingTrickeryTable = std::make_shared<VantrelPuzzle::Data::BuildingTrickeryTable>();
  // Loaded directly, since AddTrickery would keep the row for box 14001, which has the same group
  // index.
  tables->buildingTrickeryTable->Load(
      nlohmann::json{{"datas", {{{"Id", 2}, {"TrickeryRewardGroupIndex", 1}, {"RewardItemID", 14002}}}}},
      "BuildingTrickeryTable");
  BuildingPubUI* pub = OpenPub(-1.0);
  ASSERT_NE(pub, nullptr);
  CupAndBallGame* game = pub->cupGame.Get();
  EXPECT_TRUE(game->packages().empty());
  EXPECT_FALSE(StartDisabled(pub));
  EXPECT_FALSE(pub->coolBoxComponent->activeSelf());
  pub->OnAnswer(Answer({{502, 11}}));
  EXPECT_TRUE(pub->running());
  EXPECT_TRUE(StartDisabled(pub));
  EXPECT_TRUE(game->packages().empty());
  // The frame limit ends a shuffle that never finishes, so the test fails at the check below
  // instead of hanging.
  for (int frames = 0; game->state() != CupAndBallGame::GameState::SELECT && frames < 64 * 60; ++frames) Frame();
  ASSERT_EQ(game->state(), CupAndBallGame::GameState::SELECT);
  // Nothing was dealt: every cup still shows what it showed before the game.
  for (const auto& cup : game->cups) EXPECT_EQ(cup->itemIcon->Amount(), 100);
  CupAndBallGameCup* picked = game->cups[1].Get();
  game->OpenCup(picked);
  Frame(4);
  // The granted reward reaches the cup only when it is opened, so it shows even though nothing was
  // dealt.
  ASSERT_NE(picked->itemIcon->ItemData(), nullptr);
  EXPECT_EQ(picked->itemIcon->ItemData()->ItemID(), 502);
  EXPECT_EQ(picked->itemIcon->Amount(), 11);
  EXPECT_TRUE(Triggered(picked, "open"));
}

TEST_F(PubWindowTest, AnAnswerWithoutRewardsClosesTheWindow) {
  BuildingPubUI* pub = OpenPub(-1.0);
  ASSERT_NE(pub, nullptr);
  pub->OnAnswer(Answer({}));
  Frame(4);
  EXPECT_TRUE(Open<BuildingPubUI>().empty());
}

TEST_F(PubWindowTest, WhicheverCupIsPickedRevealsTheGrantedReward) {
  // The outer cups take turns as the pick; the middle one is left for the second tap, which must
  // be ignored.
  for (int picked : {0, 2}) {
    SCOPED_TRACE(picked);
    BuildingPubUI* pub = OpenPub(-1.0);
    ASSERT_NE(pub, nullptr);
    CupAndBallGame* game = pub->cupGame.Get();
    pub->OnAnswer(Answer({{502, 11}}));
    EXPECT_TRUE(pub->running());
    EXPECT_TRUE(StartDisabled(pub));
    EXPECT_FALSE(pub->inputReadyComponents->activeSelf());
    // Still 1 in the second round, so nothing of the first round's answer is left in the shared
    // server data.
    EXPECT_EQ(M()->PubData.rewardList.size(), 1u);
    // The won package leads the game's packages.
    EXPECT_EQ(game->packages().front().RewardItemID, 502);
    EXPECT_EQ(game->state(), CupAndBallGame::GameState::SHUFFLE);
    // A pick during the shuffle does nothing.
    game->OpenCup(game->cups[picked].Get());
    EXPECT_EQ(game->state(), CupAndBallGame::GameState::SHUFFLE);
    int frames = 0;
    while (game->state() != CupAndBallGame::GameState::SELECT && frames < 64 * 60) {
      Frame();
      ++frames;
    }
    ASSERT_EQ(game->state(), CupAndBallGame::GameState::SELECT);
    CupAndBallGameCup* cup = game->cups[picked].Get();
    game->OpenCup(cup);
    EXPECT_EQ(game->state(), CupAndBallGame::GameState::REWARD);
    // The state is already REWARD, so this tap must open nothing; the loop below finds no open
    // trigger on the other cups.
    game->OpenCup(game->cups[1].Get());
    Frame(4);
    EXPECT_EQ(cup->itemIcon->ItemData()->ItemID(), 502);
    EXPECT_EQ(cup->itemIcon->Amount(), 11);
    EXPECT_TRUE(Triggered(cup, "open"));
    for (int other = 0; other < 3; ++other) {
      if (other == picked) continue;
      EXPECT_FALSE(Triggered(game->cups[other].Get(), "open"));
    }
    // The reward window opens 1.5 s after the pick; its closing closes the pub.
    EXPECT_TRUE(Open<VantrelPuzzle::GameItem::RewardUI>().empty());
    // The 4 frames since the pick were too few for the window; these carry the wait past 1.5 s.
    Frame(100);
    auto* reward = Newest<VantrelPuzzle::GameItem::RewardUI>();
    ASSERT_NE(reward, nullptr);
    reward->Close();
    Frame(8);
    EXPECT_TRUE(Open<BuildingPubUI>().empty());
  }
}

// The script's pick taps only once the arrows show, by the cups' places from
// the left, and names what the opened cup and the reward window show.
TEST_F(PubWindowTest, TheScriptPickWaitsForTheArrowsTapsTheCupAtThatPlaceAndComparesItWithTheRewardWindow) {
  struct Case {
    int place;
    bool tamper;  // the opened cup is made to show another item
    const char* line;
    const char* failure;
  };
  // In the last row the cup is changed to 501 x10 while 502 x11 was granted, so the script must
  // report the difference and fail.
  const Case cases[] = {
      {0, false, "pick: cup 0 shows 502 x11, granted 502 x11", nullptr},
      {2, false, "pick: cup 2 shows 502 x11, granted 502 x11", nullptr},
      {1, true, "pick: cup 1 shows 501 x10, granted 502 x11",
       "script: failed 1 pick 1: the cup shows another reward than the one granted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    BuildingPubUI* pub = OpenPub(-1.0);
    ASSERT_NE(pub, nullptr);
    CupAndBallGame* game = pub->cupGame.Get();
    std::vector<LobbyScript::Command> commands;
    std::string error;
    ASSERT_TRUE(LobbyScript::Parse("pick " + std::to_string(c.place) + "\n", commands, error)) << error;
    LobbyScript script;
    std::vector<std::string> out, err;
    script.out = [&out](const std::string& line) { out.push_back(line); };
    script.err = [&err](const std::string& line) { err.push_back(line); };
    script.Add(std::move(commands));
    pub->OnAnswer(Answer({{502, 11}}));
    // Through the whole shuffle the script taps nothing.
    int frames = 0;
    while (game->state() != CupAndBallGame::GameState::SELECT && frames < 64 * 60) {
      // The script and the game are stepped in turn by hand. Running means that the script is
      // still waiting to pick.
      ASSERT_EQ(script.Step(kFrame), LobbyScript::Status::Running);
      Frame();
      ++frames;
    }
    ASSERT_EQ(game->state(), CupAndBallGame::GameState::SELECT);
    // The cup standing at that place from the left, whichever it is in the game's list.
    std::vector<CupAndBallGameCup*> byPlace;
    for (auto& ref : game->cups) byPlace.push_back(ref.Get());
    // The shuffle moves the cups, so an index into the game's list no longer tells where one
    // stands. Positions are read only now that the shuffle is over.
    std::sort(byPlace.begin(), byPlace.end(), [](CupAndBallGameCup* a, CupAndBallGameCup* b) {
      return a->transform()->position().x < b->transform()->position().x;
    });
    CupAndBallGameCup* expected = byPlace[static_cast<size_t>(c.place)];
    script.Step(kFrame);
    EXPECT_EQ(game->state(), CupAndBallGame::GameState::REWARD);
    bool tampered = false;
    for (int i = 0; i < 64 * 10 && script.Step(kFrame) == LobbyScript::Status::Running; ++i) {
      if (c.tamper && !tampered && Triggered(expected, "open")) {
        // Swapped once, after the open trigger, so that the reveal does not overwrite it. The
        // script reads the cup later and reports 501 x10.
        expected->SetItem(501, 10);
        tampered = true;
      }
      Frame();
    }
    EXPECT_TRUE(Triggered(expected, "open"));
    for (CupAndBallGameCup* other : byPlace) {
      if (other != expected) {
        EXPECT_FALSE(Triggered(other, "open"));
      }
    }
    EXPECT_NE(std::find(out.begin(), out.end(), std::string(c.line)), out.end()) << (out.empty() ? "" : out.back());
    if (c.failure) {
      EXPECT_EQ(script.status(), LobbyScript::Status::Failed);
      EXPECT_EQ(err, std::vector<std::string>{c.failure});
    } else {
      EXPECT_EQ(script.status(), LobbyScript::Status::Done);
      EXPECT_TRUE(err.empty()) << err.front();
    }
    // The reward window may be closed already, hence the check. The pub closes after it, and the
    // next case needs it gone.
    if (auto* reward = Newest<VantrelPuzzle::GameItem::RewardUI>()) reward->Close();
    Frame(8);
    ASSERT_TRUE(Open<BuildingPubUI>().empty());
  }
}

TEST(LobbyScriptPick, TakesOnlyACupFromTheLeftZeroToTwo) {
  // In order: no place, one above the range, one below it, no number, and an argument too many.
  for (const char* bad : {"pick\n", "pick 3\n", "pick -1\n", "pick x\n", "pick 0 1\n"}) {
    SCOPED_TRACE(bad);
    std::vector<LobbyScript::Command> commands;
    std::string error;
    EXPECT_FALSE(LobbyScript::Parse(bad, commands, error));
    // rfind from position 0 matches only at the start, so the message must begin with the line and
    // the command.
    EXPECT_EQ(error.rfind("line 1 pick", 0), 0u) << error;
  }
}
