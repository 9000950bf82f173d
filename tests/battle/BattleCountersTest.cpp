// The speed-mode match counter's buffs, the turn counter and the plain
// win/lose panel.
#include <gtest/gtest.h>

#include <vector>

#include "BattleWindowsFixture.h"
#include "battle/modes/SpeedModePuzzleMatchCounter.h"
#include "battle/ui/BattleEnd.h"
#include "battle/ui/TurnCounter.h"
#include "engine/GameObject.h"
#ifdef VANTREL_DEV_TOOLS
#include <memory>

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/ui/EnemyHud.h"
#include "battle/ui/UserHud.h"
#include "battle/devtools/BattleInfoUI.h"
#include "battle/devtools/UIBattleTest.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#endif

using VantrelPuzzle::Battle::SpeedModePuzzleMatchCounter;
using VantrelPuzzle::InGameUI::BattleEnd;
using VantrelPuzzle::InGameUI::TurnCounter;

namespace {

// Drives the speed-mode match counter, the turn counter, the win/lose panel and, in builds with
// dev tools, two debug panels, checking what they hold or show after each call. The counter tests
// need no scene: matches are added to a record and the buffs are worked out from it. The panel
// tests build their objects by hand, wire the text or toggle fields first and then call the same
// methods the game would. Some panels read or write state that outlives a test, namely BattleInfo
// and the static switches, so those are put back by hand.
TEST(SpeedModePuzzleMatchCounter, SharesGrowWithBlocksAndComboAndRecomputeFromTheRecord) {
  SpeedModePuzzleMatchCounter counter;
  counter.AddMatchResult(3, 0);
  EXPECT_FLOAT_EQ(counter.AttackBuff, 0.03f);
  counter.AddMatchResult(3, 5);
  // The second match has the same 3 blocks, but combo 5 makes its share half as large again: 0.03
  // x 1.5 = 0.045. Shares add up over matches, giving 0.075 here.
  EXPECT_FLOAT_EQ(counter.AttackBuff, 0.03f + 0.045f);
  EXPECT_EQ(counter.ComboCount, 5);
  EXPECT_EQ(counter.TotalBlockCount, 6);
  EXPECT_FLOAT_EQ(counter.DefenseBuff, 0.0f);  // only on request
  counter.SetUltimateSkillBuffDefense();
  EXPECT_FLOAT_EQ(counter.DefenseBuff, counter.AttackBuff);
  counter.Reset();
  // Asking for the attack buff after Reset works it out again from the record. A record that
  // survived Reset would bring 0.075 back here.
  counter.SetUltimateSkillBuffAttack();
  EXPECT_FLOAT_EQ(counter.AttackBuff, 0.0f);
  EXPECT_FLOAT_EQ(counter.DefenseBuff, 0.0f);
  EXPECT_TRUE(counter.BlockCountPerMatch.empty());
}

TEST(SpeedModePuzzleMatchCounter, BuffFactorPastTheEndIsTheLastAndAnEmptyTableIsZero) {
  const std::vector<int> factor{10, 20, 30};
  struct Case {
    int index, value;
  };
  // The table has three entries, so index 2 is the last valid one and 3 the first past the end.
  // Both give 30, as does 99: a long run keeps the top factor instead of reading outside the
  // vector.
  for (const Case& c : std::vector<Case>{{0, 10}, {2, 30}, {3, 30}, {99, 30}})
    EXPECT_EQ(SpeedModePuzzleMatchCounter::GetBuffFactor(factor, c.index), c.value) << c.index;
  EXPECT_EQ(SpeedModePuzzleMatchCounter::GetBuffFactor({}, 0), 0);
}

class BattleCountersTest : public BattleWindowsFixture {};

TEST_F(BattleCountersTest, TurnCounterShowsTurnsLeftAndEndsOnceAtTheLastMove) {
  auto* counter = Engine::GameObject::CreateUI("Turns")->AddComponent<TurnCounter>();
  // The text has to be set before Init, which writes the starting count into it.
  counter->turnText = Engine::GameObject::CreateUI("Text")->AddComponent<Engine::Text>();
  int ended = 0;
  counter->Init(20, [&] { ++ended; });
  EXPECT_EQ(counter->turnText->text(), "20");
  // The argument is turns used, not turns left: 20 - 5 shows 15.
  counter->OnTurneUpdate(5);
  EXPECT_EQ(counter->turnText->text(), "15");
  // The end callback depends on the finished move reaching the limit given to Init: 19 of 20 stays
  // quiet and 20 fires it.
  counter->OnTurneMoveEnd(19);
  EXPECT_EQ(ended, 0);
  counter->OnTurneMoveEnd(20);
  EXPECT_EQ(ended, 1);
}

TEST_F(BattleCountersTest, BattleEndShowsOneSideRetriesOnlyOutsideATestBattleAndExits) {
  auto* end = Engine::GameObject::CreateUI("BattleEnd")->AddComponent<BattleEnd>();
  end->win = Engine::GameObject::CreateUI("Win");
  end->lose = Engine::GameObject::CreateUI("Lose");
  end->ShowLose();
  EXPECT_FALSE(end->win->activeSelf());
  EXPECT_TRUE(end->lose->activeSelf());
  end->ShowWin();
  EXPECT_TRUE(end->win->activeSelf());
  EXPECT_FALSE(end->lose->activeSelf());
  auto& info = VantrelPuzzle::Battle::BattleInfo::Instance();
  info.IsTestBattle = true;
  end->OnRetryButton();  // nothing to reload, nothing raised
  info.IsTestBattle = false;
  end->OnExitButton();
  // One entry in the whole list also shows that the retry above recorded no exit of its own.
  EXPECT_EQ(exits, std::vector<BattleExitType>{BattleExitType::None});
}

#ifdef VANTREL_DEV_TOOLS
TEST_F(BattleCountersTest, TheInfoPanelRewritesItsColumnsEverySecondWhileEnabled) {
  using namespace VantrelPuzzle::Battle;
  auto* battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  battle->userTeam = std::make_unique<UserTeam>(Engine::GameObject::CreateUI("UserHud")->AddComponent<UserHud>());
  battle->enemyTeam = std::make_unique<EnemyTeam>(Engine::GameObject::CreateUI("EnemyHud")->AddComponent<EnemyHud>());
  // Each stat type needs an entry, because looking up a missing one throws. Zeros go in first and
  // the Attack value of interest is assigned over them afterwards.
  for (BattleTeamBase* team :
       {static_cast<BattleTeamBase*>(battle->userTeam.get()), static_cast<BattleTeamBase*>(battle->enemyTeam.get())})
    for (int t = 0; t < Skill::StatOwnerStatTypeCount; ++t)
      team->Stats().insert_or_assign(static_cast<Skill::StatOwnerStatType>(t), Skill::StatData(0));
  battle->userTeam->Stats().insert_or_assign(Skill::StatOwnerStatType::Attack, Skill::StatData(250));
  battle->userTeam->SetHP(120.5f);
  battle->enemyTeam->SetHP(0.0f);
  const std::string first = VantrelPuzzle::InGameUI::BattleInfoUI::BuildInfo();
  const std::string header = "name      ATK            DEF            CRI            CriDMG         HP             ";
  EXPECT_EQ(first.substr(0, first.find('\n')), header);
  // The critical damage column reads 1 although its stat is 0, as it shows a multiplier with a
  // base of 1. The HP column is the Hp stat, still 0, and not the current HP.
  EXPECT_NE(first.find("\nUser       250            0              0              1              0              \n"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("\n\nuser : 120.5      VS      enemy : 0"), std::string::npos) << first;

  Engine::GameObject* go = Engine::GameObject::CreateUI("BattleInfoUI");
  // The object stays inactive until infos is assigned, so that enabling the panel finds a text to
  // write to.
  go->SetActive(false);
  auto* panel = go->AddComponent<VantrelPuzzle::InGameUI::BattleInfoUI>();
  panel->infos = go->AddComponent<Engine::Text>();
  go->SetActive(true);
  Frame();
  EXPECT_EQ(panel->infos->text(), first) << "at once";
  battle->userTeam->SetHP(60.0f);
  // The first frame and these 32 stay short of the one-second interval; the next 40 carry the
  // panel past it and the new HP appears.
  Frame(32);
  EXPECT_EQ(panel->infos->text(), first) << "not before a second";
  Frame(40);
  EXPECT_NE(panel->infos->text().find("user : 60 "), std::string::npos);
  go->SetActive(false);
  battle->userTeam->SetHP(30.0f);
  go->SetActive(true);
  EXPECT_NE(panel->infos->text().find("user : 30 "), std::string::npos) << "enabling rewrites at once";
  go->SetActive(false);
  battle->userTeam->SetHP(15.0f);
  Frame(70);
  EXPECT_EQ(panel->infos->text().find("user : 15 "), std::string::npos) << "stopped while disabled";
  // Frees the teams while the HUD objects they were built on still exist.
  battle->userTeam.reset();
  battle->enemyTeam.reset();
}

TEST_F(BattleCountersTest, TheSwitchPanelStoresEachSwitchAndShowsThemQuietly) {
  using VantrelPuzzle::InGameUI::UIBattleTest;
  // The switches are static and outlive the panel, so they are cleared here and again at the end;
  // otherwise a later test could run with NoDie on.
  UIBattleTest::NoDie = UIBattleTest::StackBlockBombArea = false;
  Engine::GameObject* go = Engine::GameObject::CreateUI("UIBattleTest");
  go->SetActive(false);
  auto* panel = go->AddComponent<UIBattleTest>();
  int changes = 0;
  for (auto* t : {&panel->toggleNoDie, &panel->stackFullCombo, &panel->stackBombArea, &panel->stackSameBlockMatch}) {
    *t = Engine::GameObject::CreateUI("Toggle")->AddComponent<Engine::Toggle>();
    (*t)->onValueChanged.AddListener([&](bool) { ++changes; });
  }
  // The handlers are called directly, as if a toggle had been clicked. They store the values while
  // the panel is still inactive, and activating it copies them to the toggles.
  panel->OnNoDieChange(true);
  panel->OnBombAreaChange(true);
  panel->OnFullComboChanged(false);
  panel->OnSameBlockMatch(false);
  go->SetActive(true);
  EXPECT_TRUE(panel->toggleNoDie->isOn());
  EXPECT_TRUE(panel->stackBombArea->isOn());
  EXPECT_FALSE(panel->stackFullCombo->isOn());
  EXPECT_FALSE(panel->stackSameBlockMatch->isOn());
  // Two toggles have been turned on by now, so a count of 0 means the panel set them without
  // notifying listeners.
  EXPECT_EQ(changes, 0) << "no change events";
  UIBattleTest::NoDie = UIBattleTest::StackBlockBombArea = false;
}
#endif

}  // namespace
