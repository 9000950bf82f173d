// The speed-mode match counter's buffs, the turn counter and the plain
// win/lose panel.
#include <gtest/gtest.h>

#include <vector>

#include "BattleWindowsFixture.h"
#include "battle/modes/SpeedModePuzzleMatchCounter.h"
#include "battle/ui/BattleEnd.h"
#include "battle/ui/TurnCounter.h"
#include "engine/GameObject.h"

using VantrelPuzzle::Battle::SpeedModePuzzleMatchCounter;
using VantrelPuzzle::InGameUI::BattleEnd;
using VantrelPuzzle::InGameUI::TurnCounter;

namespace {

TEST(SpeedModePuzzleMatchCounter, SharesGrowWithBlocksAndComboAndRecomputeFromTheRecord) {
  SpeedModePuzzleMatchCounter counter;
  counter.AddMatchResult(3, 0);
  EXPECT_FLOAT_EQ(counter.AttackBuff, 0.03f);
  counter.AddMatchResult(3, 5);
  EXPECT_FLOAT_EQ(counter.AttackBuff, 0.03f + 0.045f);
  EXPECT_EQ(counter.ComboCount, 5);
  EXPECT_EQ(counter.TotalBlockCount, 6);
  EXPECT_FLOAT_EQ(counter.DefenseBuff, 0.0f);  // only on request
  counter.SetUltimateSkillBuffDefense();
  EXPECT_FLOAT_EQ(counter.DefenseBuff, counter.AttackBuff);
  counter.Reset();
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
  for (const Case& c : std::vector<Case>{{0, 10}, {2, 30}, {3, 30}, {99, 30}})
    EXPECT_EQ(SpeedModePuzzleMatchCounter::GetBuffFactor(factor, c.index), c.value) << c.index;
  EXPECT_EQ(SpeedModePuzzleMatchCounter::GetBuffFactor({}, 0), 0);
}

class BattleCountersTest : public BattleWindowsFixture {};

TEST_F(BattleCountersTest, TurnCounterShowsTurnsLeftAndEndsOnceAtTheLastMove) {
  auto* counter = Engine::GameObject::CreateUI("Turns")->AddComponent<TurnCounter>();
  counter->turnText = Engine::GameObject::CreateUI("Text")->AddComponent<Engine::Text>();
  int ended = 0;
  counter->Init(20, [&] { ++ended; });
  EXPECT_EQ(counter->turnText->text(), "20");
  counter->OnTurneUpdate(5);
  EXPECT_EQ(counter->turnText->text(), "15");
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
  EXPECT_EQ(exits, std::vector<BattleExitType>{BattleExitType::None});
}

}  // namespace
