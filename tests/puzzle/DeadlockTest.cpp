// The shuffle's give-up, its hand-back to a board a skill is still changing,
// the lock owners of board routines, and dropping the battle's pools with
// every kind of delayed work pending.
#include "PuzzleTestFixture.h"
#include "framework/core/PoolManager.h"

using namespace VantrelPuzzle::Puzzle;

namespace {
const char* kNoMove =
    "R B Y P G R B\n"
    "Y P G R B Y P\n"
    "G R B Y P G R\n"
    "B Y P G R B Y\n"
    "P G R B Y P G\n";
}  // namespace

// Two free plain blocks can never make a move: ten shuffles, then the
// recolouring, then the give-up, which still hands the board back.
TEST_F(PuzzleTest, ShuffleGivesUpOnABoardWithoutFreePlainBlocksAndStillHandsItBack) {
  MakeLayout("wR wB wY\nwP R wG\nwB G wR\n");
  int moveEnds = 0;
  fx->board->OnTurnMoveEnd.Add([&](int) { ++moveEnds; });
  fx->manager->StartBattle();
  fx->board->CheckTurnEnd();
  Step(400);
  EXPECT_EQ(fx->log.Count("board event Shuffle"), 10);
  EXPECT_EQ(fx->log.Count("shuffle gave up"), 1);
  EXPECT_TRUE(fx->board->ShuffleGaveUp());
  EXPECT_EQ(moveEnds, 1);
  EXPECT_FALSE(fx->board->IsSettedLock(PuzzleBoardLockType::Lock));
  EXPECT_FALSE(fx->board->IsDeadlockRunning());
  // The next rest tries again.
  fx->board->CheckTurnEnd();
  EXPECT_TRUE(fx->board->IsDeadlockRunning());
  errors.clear();  // the give-up is logged as a warning, twice is fine
}

// A skill breaks a block while the shuffled board slides back: the turn ends
// only once the refill has settled, never on a board still moving.
TEST_F(PuzzleTest, ShuffleHandBackWaitsForASkillsWork) {
  MakeLayout(kNoMove);
  bool stableAtEnd = false;
  int moveEnds = 0;
  fx->board->OnTurnMoveEnd.Add([&](int) {
    ++moveEnds;
    stableAtEnd = fx->board->IsStableBoard();
  });
  fx->manager->StartBattle();
  fx->board->CheckTurnEnd();
  const int unlock = [&] {
    for (int i = 0; i < 400; ++i) {
      Step();
      if (fx->log.Find("tween local move") >= 0) return i;
    }
    return -1;
  }();
  ASSERT_GE(unlock, 0);
  Step(60);  // within the slide's 1 s wait
  fx->board->BlockHit(fx->At(3, 4), MatchType::Skill_GuidedMissile);
  ASSERT_TRUE(fx->StepUntilRest(1000));
  Step(5);
  EXPECT_GE(moveEnds, 1);
  EXPECT_TRUE(stableAtEnd);
  EXPECT_FALSE(fx->board->IsSettedLock(PuzzleBoardLockType::Lock));
}

// Two colour bombs swapped together lock touches for their run only; the
// story's own touch lock stays.
TEST_F(PuzzleTest, SuperBombLeavesAnOutsideTouchLockAlone) {
  MakeLayout("G Y P G Y\nY P G Y P\nR* B* R B G\n");
  fx->fakes.allFxPrepared = true;
  fx->manager->StartBattle();
  fx->board->SetTouchLock(true);
  fx->board->SpecialBlockLink(fx->At(0, 0), fx->At(1, 0), PuzzleSpecialBlockType::ColorBomb,
                              PuzzleSpecialBlockType::ColorBomb);
  EXPECT_EQ(fx->log.Count("lock set 4 by SuperBomb"), 1);
  ASSERT_TRUE(fx->StepUntilRest(1500));
  Step(100);
  EXPECT_EQ(fx->log.Count("lock unset 4 by SuperBomb"), 1);
  EXPECT_TRUE(fx->board->IsSettedLock(PuzzleBoardLockType::TouchLock));
  fx->board->SetTouchLock(false);
  EXPECT_FALSE(fx->board->IsLock());
}

// A countdown step, a damage step, a colour bomb and a deadlock routine all
// pending when the battle drops its pools: none of them runs afterwards.
TEST_F(PuzzleTest, DroppingTheBattlePoolsCancelsEveryPendingKindOfWork) {
  MakeLayout(
      "R B Y P G R B\n"
      "Y P G R B Y P\n"
      "G R B Y P G R\n"
      "B Y P G R B* Y\n"
      "PT1 G RT3 B Y P G\n");
  fx->fakes.allFxPrepared = true;
  fx->manager->StartBattle();
  Step(20);  // the time bombs' idle loops begin
  fx->board->CheckTurnEnd();
  ASSERT_TRUE(fx->board->IsDeadlockRunning());
  fx->board->OnUserControledBlock.Invoke(nullptr, 1);
  int boom = -1;
  for (int i = 0; i < 60 && boom < 0; ++i) {
    Step();
    boom = fx->log.Find("sound 6109");
  }
  ASSERT_GE(boom, 0);  // the first bomb went off; its damage step waits 0.2 s
  fx->board->OnUserControledBlock.Invoke(nullptr, 1);  // the other one's countdown step
  PuzzleBlock* colourBomb = nullptr;  // the shuffle may have moved it
  for (PuzzleSquare* sq : fx->board->Squares)
    if (sq->Block->SpecialBlockType() == PuzzleSpecialBlockType::ColorBomb) colourBomb = sq->Block;
  ASSERT_NE(colourBomb, nullptr);
  fx->board->LaunchSpecialBlock(colourBomb, PuzzleBlockBreakType::SpecialBlockUse);
  ASSERT_GE(fx->board->PendingTimerCount(), 2u);
  ASSERT_EQ(fx->board->RunningColorBombs(), 1);
  Drovane::PoolManager::Instance()->RemoveAll("BattlePool");
  fx->log.Clear();
  Step(400);
  for (const char* line : {"TakeDamage", "ShowDamage", "sound 6109", "sound 6102", "board event Shuffle", "OnMatch",
                           "lock unset 1 by Deadlock", "turn text"})
    EXPECT_EQ(fx->log.Count(line), 0) << line << "\n" << fx->log.Text();
  EXPECT_EQ(fx->board->PendingTimerCount(), 0u);
  EXPECT_FALSE(fx->board->IsDeadlockRunning());
  errors.clear();
}
