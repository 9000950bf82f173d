/*
 * Exercises special blocks and the board routines around them: linked pairs, stack levels, time
 * bombs, random picks, the deadlock shuffle, hints and overlapping bombs. Most tests load a
 * layout, trigger one action, step the frames and read the recorded log, where the position of a
 * line proves order and its count proves that something happened once. Timing matters throughout,
 * since creation frames, countdowns and swaps run over several frames and a check made too early
 * sees them unfinished.
 */
#include <fmt/format.h>

#include "PuzzleTestFixture.h"
#include "framework/core/PoolManager.h"
#include "puzzle/PuzzleBlockParam.h"

using namespace VantrelPuzzle::Puzzle;

namespace {
// No move anywhere: the possible-move test finds nothing on it.
const char* kNoMove =
    "R B Y P G R B\n"
    "Y P G R B Y P\n"
    "G R B Y P G R\n"
    "B Y P G R B Y\n"
    "P G R B Y P G\n";
}  // namespace

TEST_F(PuzzleTest, LinkTableCoversEveryPairSymmetrically) {
  using K = PuzzleSpecialBlockType;
  using L = PuzzleSpecialBlockLinkType;
  // This order labels both the rows and the columns of the table below, so a new kind needs its
  // place in all three.
  const K kinds[8] = {K::None, K::CrossBomb, K::HorizonBomb, K::VerticalBomb, K::BigBomb, K::ColorBomb, K::StackBlock, K::TimeBomb};
  const L C = L::NoLinkCombine, E = L::NoLinkEffect, X = L::BigCrossBomb;
  // Row 2 with column 4, a horizontal and a big bomb, gives HorizontalBomb3, and so does row 4
  // with column 2. Pairs with a stack block or a time bomb have no link but keep their effect.
  const L table[8][8] = {
      {C, C, C, C, C, L::ColorBomb, E, E},
      {C, X, X, X, L::GreatBomb, L::ColorCrossBomb, E, E},
      {C, X, X, X, L::HorizontalBomb3, L::ColorHVBomb, E, E},
      {C, X, X, X, L::VerticalBomb3, L::ColorHVBomb, E, E},
      {C, L::GreatBomb, L::HorizontalBomb3, L::VerticalBomb3, L::SuperBomb_BigBomb, L::ColorBigBomb, E, E},
      {L::ColorBomb, L::ColorCrossBomb, L::ColorHVBomb, L::ColorHVBomb, L::ColorBigBomb, L::SuperBomb_Color, E, E},
      {E, E, E, E, E, E, E, E},
      {E, E, E, E, E, E, E, E},
  };
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ(PuzzleBoard::_GetSpecialBlockLinkType(kinds[i], kinds[j]), table[i][j])
          << ToString(kinds[i]) << " with " << ToString(kinds[j]);
}

TEST_F(PuzzleTest, StackArithmeticByLevel) {
  // The level stops at 25, so 20 + 30 gives 25. Grades begin at 7, 10, 15, 20 and 25. Damage is 1
  // at grades 0 and 1 and then doubles up to 16 at grade 5.
  struct Case {
    int start, add, level, grade;
    float damage;
  } cases[] = {{0, 7, 7, 1, 1}, {7, 1, 8, 1, 1}, {20, 30, 25, 5, 16}, {25, 5, 25, 5, 16},
               {0, 4, 4, 0, 1},  {0, 10, 10, 2, 2}, {0, 15, 15, 3, 4}, {0, 20, 20, 4, 8}};
  for (const Case& c : cases) {
    StackBlockParam p;
    p.AddStack(c.start);
    p.AddStack(c.add);
    EXPECT_EQ(p.level, c.level);
    EXPECT_EQ(p.grade, c.grade);
    EXPECT_EQ(p.GetDamage(), c.damage);
  }
}

TEST_F(PuzzleTest, AddingSevenStacksGradesUpThenOneMoreLevelsUp) {
  MakeLayout("S0 B Y\nY P G\n");
  PuzzleBlock* s = fx->At(0, 1);
  // Loading may log too, so the log is emptied to leave just what AddStack causes.
  fx->log.Clear();
  s->AddStack(7);
  EXPECT_GE(fx->log.Find("sound 6151"), 0);
  EXPECT_GE(fx->log.Find("fx 1715"), 0);
  // Level 8 is still grade 1, so this step shows the effect of a level and not of a grade.
  s->AddStack(1);
  EXPECT_GE(fx->log.Find("fx 1710"), 0);
  EXPECT_EQ(fx->board->GetPuzzleBlockParam<StackBlockParam>(s->BlockID)->level, 8);
}

TEST_F(PuzzleTest, TimeBombExplodesAfterThreeCountedMovesAndHurtsThePlayer) {
  MakeLayout("RT3 B Y\nY P G\n");
  fx->fakes.takeDamageResult = 1234.0f;
  Step(20);  // the creation frames end, the idle loop begins
  for (int i = 0; i < 3; ++i) {
    // Raising the event directly counts as one player move without needing a real swap. The 40
    // frames let each countdown finish before the next move.
    fx->board->OnUserControledBlock.Invoke(nullptr, 1);
    Step(40);
  }
  const int boom = fx->log.Find("sound 6109");
  ASSERT_GE(boom, 0);
  // Each search starts where the last one ended, which proves the order: explosion, damage, then
  // the number shown.
  const int hurt = fx->log.Find("TakeDamage 1234", boom);
  ASSERT_GE(hurt, 0);
  EXPECT_GE(fx->log.Find("ShowDamage", hurt), 0);
  EXPECT_NE(fx->log.Lines()[static_cast<size_t>(fx->log.Find("ShowDamage", hurt))].find(" 3 1,234"), std::string::npos);
}

TEST_F(PuzzleTest, TimeBombInItsCreationFramesDoesNotCountDown) {
  MakeLayout("RT3 B Y\nY P G\n");
  // No frame has passed since loading, so the bomb is still being created and this move must not
  // count.
  fx->board->OnUserControledBlock.Invoke(nullptr, 1);
  Step(40);
  EXPECT_EQ(fx->board->GetPuzzleBlockParam<TimeBombParam>(fx->At(0, 1)->BlockID)->turn, 3);
}

TEST_F(PuzzleTest, RemovingTheBattlePoolsCancelsPendingCountdownsAndEffects) {
  MakeLayout("RT1 B Y\nY P G\n");
  Step(20);
  fx->board->OnUserControledBlock.Invoke(nullptr, 1);
  // The move has scheduled the last countdown but no frame has run it yet, so the pools are
  // removed while work is still pending.
  EXPECT_EQ(fx->board->PendingTimerCount(), 1u);
  Drovane::PoolManager::Instance()->RemoveAll("BattlePool");
  fx->log.Clear();
  Step(60);
  EXPECT_EQ(fx->log.Count("TakeDamage"), 0);
  EXPECT_EQ(fx->log.Count("sound 6109"), 0);
  EXPECT_EQ(fx->board->PendingTimerCount(), 0u);
}

TEST_F(PuzzleTest, RandomSelectionClampsTheCount) {
  Make(7, 5);
  fx->manager->InitPuzzle();
  // The board has 7 x 5 = 35 blocks, so a request for 100 is cut to 35 and one for -1 to 0.
  struct Case {
    int count;
    size_t expected;
  } cases[] = {{-1, 0}, {0, 0}, {3, 3}, {35, 35}, {100, 35}};
  for (const Case& c : cases) {
    auto* list = fx->board->SelectRandomBlocks(c.count);
    EXPECT_EQ(list->size(), c.expected);
    fx->board->ReleaseBlockList(list);
  }
  // By colour: never more than the blocks of that colour, never below none.
  auto* reds = fx->board->SelectTypeMatchedBlocks(PuzzleBlockType::Red);
  // Copied out first, because the list belongs to the board again once it is released.
  const size_t redCount = reds->size();
  fx->board->ReleaseBlockList(reds);
  for (int count : {-3, 0, 100}) {
    auto* list = fx->board->SelectRandomBlocksByType(PuzzleBlockType::Red, count);
    EXPECT_EQ(list->size(), count <= 0 ? 0u : redCount) << count;
    for (PuzzleBlock* b : *list) EXPECT_EQ(b->BlockType, PuzzleBlockType::Red);
    fx->board->ReleaseBlockList(list);
  }
  // Every list handed out must have come back; a missing release above would show here.
  EXPECT_EQ(fx->board->BlockListsOut(), 0u);
}

TEST_F(PuzzleTest, CrossBombInACornerTakesThreeBlocksAsOneMixedGroup) {
  MakeLayout("G Y P\nY P G\nR+ B Y\n");
  fx->fakes.allFxPrepared = true;
  fx->log.Clear();
  fx->board->LaunchSpecialBlock(fx->At(0, 0), PuzzleBlockBreakType::SpecialBlockUse);
  const int at = fx->log.Find("OnMatch Bomb_Cross None Mixed main 0_0");
  ASSERT_GE(at, 0) << fx->log.Text();
  // Height 3 makes the bomb at (0, 0) block 1, its right neighbour 4 and its upper one 2. The
  // other two arms leave the board.
  EXPECT_NE(fx->log.Lines()[static_cast<size_t>(at)].find("blocks [1 4 2]"), std::string::npos) << fx->log.Lines()[static_cast<size_t>(at)];
  EXPECT_GE(fx->log.Find("fx 1001"), 0);
  EXPECT_GE(fx->log.Find("sound 6109"), 0);
  EXPECT_TRUE(fx->StepUntilRest());
}

TEST_F(PuzzleTest, TwoRestsInOneFrameStartOneDeadlockRoutine) {
  MakeLayout(kNoMove);
  fx->manager->StartBattle();
  fx->board->CheckTurnEnd();
  // The second call comes before any frame has run, so the routine must already count as started.
  fx->board->CheckTurnEnd();
  EXPECT_EQ(fx->log.Count("lock set 1 by Deadlock"), 1);
  Step(2);
  EXPECT_GE(fx->log.Count("board event Shuffle"), 1);
  ASSERT_TRUE(fx->StepUntilRest(600));
  // These extra frames give a second routine time to show itself by a second unlock.
  Step(200);
  EXPECT_EQ(fx->log.Count("lock unset 1 by Deadlock"), 1);
  EXPECT_FALSE(fx->board->IsSettedLock(PuzzleBoardLockType::Lock));
}

TEST_F(PuzzleTest, DeadlockKeepsTheEndOfThePuzzlesLock) {
  MakeLayout(kNoMove);
  fx->manager->StartBattle();
  fx->board->CheckTurnEnd();
  // The deadlock routine already holds the lock here. When it ends it must not release the one
  // that the end of the puzzle set.
  fx->board->EndPuzzle();
  Step(300);
  EXPECT_TRUE(fx->board->IsSettedLock(PuzzleBoardLockType::Lock));
}

TEST_F(PuzzleTest, HintComesOnlyAfterMoreThanFiveSeconds) {
  Make(7, 5);
  fx->manager->InitPuzzle();
  fx->manager->StartBattle();
  // At 64 frames a second, 320 frames are exactly 5 seconds, which is not yet enough; the next
  // frame passes the limit.
  Step(320);
  EXPECT_EQ(fx->board->HintBlocks(), nullptr);
  Step(1);
  ASSERT_NE(fx->board->HintBlocks(), nullptr);
  EXPECT_GE(fx->board->HintBlocks()->size(), 3u);
}

TEST_F(PuzzleTest, NoHintInThePrologue) {
  Make(7, 5);
  fx->fakes.mode = BattleModeType::Prologue;
  fx->manager->InitPuzzle();
  fx->manager->StartBattle();
  // 400 frames are 6.25 seconds, well past the time at which the hint appears in the test above.
  Step(400);
  EXPECT_EQ(fx->board->HintBlocks(), nullptr);
}

TEST_F(PuzzleTest, OverlappingColourBombsSwitchTheForcedComboOnceEach) {
  MakeLayout("G Y P G Y\nY P G Y P\nR* B R B* G\n");
  fx->board->LaunchSpecialBlock(fx->At(0, 0), PuzzleBlockBreakType::SpecialBlockUse);
  // Launched before any frame runs, so the two bombs overlap. Forced combo must go on with one and
  // off once when both are done.
  fx->board->LaunchSpecialBlock(fx->At(3, 0), PuzzleBlockBreakType::SpecialBlockUse);
  EXPECT_EQ(fx->log.Count("SetForceUpdateComboCount true"), 1);
  ASSERT_TRUE(fx->StepUntilRest());
  EXPECT_EQ(fx->log.Count("SetForceUpdateComboCount false"), 1);
  EXPECT_EQ(fx->board->RunningColorBombs(), 0);
}

// A landing match can turn a swapping block into a bomb mid-swap. The swap
// must not then "link" it with the kinds it recorded at the start, which
// fired the plain partner and left it Breaking|SpecialBlockActivating for good.
TEST_F(PuzzleTest, BlockTurnedIntoABombMidSwapDoesNotFireItsPlainPartner) {
  MakeLayout("G G Y P\nY P G B\nR B Y P\n");
  fx->manager->StartBattle();
  PuzzleBlock* a = fx->At(0, 0);
  PuzzleBlock* b = fx->At(1, 0);
  // Red would land between blue and yellow and blue below yellow, so no run forms and the swap is
  // due to be taken back.
  fx->board->PlayBlockSwap(a, b, BlockSwapDirection::Right, false);
  Step();  // frame 1: both blocks swapping
  // The kind changes while the swap still has frames to go, after it has noted two plain blocks.
  a->ChangeToBomb(MatchGrade::Rect);
  ASSERT_EQ(a->SpecialBlockType(), PuzzleSpecialBlockType::CrossBomb);
  Step(60);  // frame 61: the refused swap has moved back
  EXPECT_EQ(b->State(), BlockState::None);
  EXPECT_EQ(fx->At(1, 0), b);
  EXPECT_EQ(fx->At(0, 0), a);
  EXPECT_EQ(a->SpecialBlockType(), PuzzleSpecialBlockType::CrossBomb);
  EXPECT_FALSE(a->IsSettedState(BlockState::Breaking | BlockState::SpecialBlockActivating | BlockState::Swapping));
  // A swap that was taken back costs no turn.
  EXPECT_EQ(fx->board->TurnCount(), 0);
  EXPECT_TRUE(fx->StepUntilRest());
}
