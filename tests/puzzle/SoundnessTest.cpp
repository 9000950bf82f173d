// Timings where a change of kind meets a fall, a swap or a held run: the
// board must come to rest by its own rules whatever the order.
#include "PuzzleTestFixture.h"

using namespace VantrelPuzzle::Puzzle;

namespace {
constexpr BlockState kMotion = BlockState::Moving | BlockState::MoveEnd;
}  // namespace

// A change of kind resets what the kind means, not what the block is doing:
// the fall or swap under way and its chained-falling membership stay.
TEST_F(PuzzleTest, ChangeOfKindKeepsMotionFlagsAndChainedFalling) {
  struct Case {
    BlockState state;
    bool byMatch;  // ChangeToBomb with its creation routine, else ChangeNormalToSpecial
  } cases[] = {{BlockState::Moving, false}, {BlockState::MoveEnd, false}, {BlockState::Swapping, false},
               {BlockState::Moving, true},  {BlockState::MoveEnd, true},  {BlockState::Swapping, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.byMatch);
    MakeLayout("G Y P G\nY P G Y\nR B R B\n");
    PuzzleBlock* b = fx->At(1, 1);
    b->SetState(c.state | BlockState::SkillTarget);
    b->IsChainedFalling = true;
    if (c.byMatch) {
      b->ChangeToBomb(MatchGrade::Rect);
      Step(20);  // the creation routine has ended
      EXPECT_FALSE(b->IsSettedState(BlockState::SpecialBlockChanging));
    } else {
      b->ChangeNormalToSpecial(PuzzleSpecialBlockType::BigBomb, false);
    }
    EXPECT_TRUE(b->IsSpecial());
    EXPECT_EQ(b->State(), c.state);
    EXPECT_TRUE(b->IsChainedFalling);
    b->UnsetState(c.state);
    b->IsChainedFalling = false;
    fx.reset();
    Engine::World::Reset();
  }
}

// A bomb in the making above a square that empties starts falling; the end
// of its creation must leave it falling, so it refuses a drag until it has
// landed and been checked where it landed.
TEST_F(PuzzleTest, BombWhoseCreationEndsMidFallRefusesSwapsUntilItLands) {
  MakeLayout(
      "G Y P G\n"
      "Y R G Y\n"
      "P B Y P\n"
      "R G B R\n"
      "next: Y P G B Y P\n");
  fx->manager->StartBattle();
  PuzzleBlock* bomb = fx->At(1, 2);
  bomb->ChangeToBomb(MatchGrade::Rect);
  fx->At(1, 1)->BlockRemove(PuzzleBlockBreakType::Match);
  int refusedWhileFalling = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    if (bomb->IsSettedState(BlockState::SpecialBlockChanging) || bomb->IsUnsettedState(kMotion)) continue;
    // Creation over, fall not: the block must not look idle.
    EXPECT_NE(bomb->State(), BlockState::None);
    fx->board->PlayBlockSwap(bomb, fx->At(2, 1), BlockSwapDirection::Right, false);
    EXPECT_FALSE(bomb->IsSettedState(BlockState::Swapping));
    ++refusedWhileFalling;
  }
  EXPECT_GT(refusedWhileFalling, 0);
  ASSERT_TRUE(fx->StepUntilRest());
  EXPECT_EQ(fx->At(1, 1), bomb);
  EXPECT_EQ(fx->CheckRest(0), "");
}

// The run below a falling block is held until that block is checked; a
// skill turning the upper block into a bomb between its landing and its
// check must still release the run, which then breaks.
TEST_F(PuzzleTest, UpperBlockTurnedSpecialBeforeItsCheckReleasesTheHeldRun) {
  MakeLayout(
      "R Y P G\n"
      "R P G Y\n"
      "B Y P G\n"
      "R G Y P\n"
      "R P G Y\n"
      "next: B Y P G Y P B G\n");
  fx->manager->StartBattle();
  PuzzleBlock* upper = fx->At(0, 4);
  fx->At(0, 2)->BlockRemove(PuzzleBlockBreakType::Match);
  bool held = false, changed = false;
  for (int frame = 0; frame < 200 && !changed; ++frame) {
    Step();
    held = held || fx->board->ChainedBlockCount() > 0;
    // Landed and idle, its check due next frame.
    if (held && upper->Square == fx->board->GetSquare(0, 3) && upper->State() == BlockState::None) {
      upper->ChangeNormalToSpecial(PuzzleSpecialBlockType::CrossBomb, false);
      changed = true;
    }
  }
  ASSERT_TRUE(held);
  ASSERT_TRUE(changed);
  ASSERT_TRUE(fx->StepUntilRest());
  EXPECT_EQ(fx->board->ChainedBlockCount(), 0u);
  EXPECT_EQ(fx->CheckRest(-1), "");
}

// A stack block that respawns takes the place of a colour: the reserved
// colours go to the blocks after it, in their order.
TEST_F(PuzzleTest, RespawnedStackBlockLeavesTheReservedColoursToTheNextBlocks) {
  MakeLayout(
      "G S1 P G\n"
      "Y P G Y\n"
      "R B R B\n"
      "next: Y B\n");
  fx->fakes.stackTemplate.autoRespawn = true;
  fx->manager->StartBattle();
  Fixture::Tap(fx->At(1, 2));
  ASSERT_TRUE(fx->StepUntilRest());
  PuzzleBlock* respawned = fx->At(1, 2);
  EXPECT_EQ(respawned->SpecialBlockType(), PuzzleSpecialBlockType::StackBlock);
  ASSERT_EQ(fx->board->reservedSpawnBlocks.size(), 2u);
  EXPECT_EQ(fx->board->reservedSpawnBlocks.front(), PuzzleBlockType::Yellow);
}

// A block taken between two shuffles leaves its square empty: the next
// shuffle must not hand the other blocks out over it, or the block the last
// square held stays there while it is also placed elsewhere.
TEST_F(PuzzleTest, BlockTakenBetweenShufflesLeavesNoBlockInTwoSquares) {
  MakeLayout("wR wB wY\nwP R wG\nwB G wR\nnext: Y P B\n");
  fx->manager->StartBattle();
  fx->board->CheckTurnEnd();
  bool taken = false;
  for (int frame = 0; frame < 400; ++frame) {
    Step();
    if (!taken && fx->log.Count("board event Shuffle") == 1) {
      fx->At(1, 1)->BlockRemove(PuzzleBlockBreakType::Match);
      taken = true;
    }
    for (PuzzleSquare* s : fx->board->Squares)
      if (s->Block) {
        ASSERT_EQ(s->Block->Square, s) << "frame " << frame << " square " << s->IndexX << "_" << s->IndexY;
      }
  }
  ASSERT_TRUE(taken);
  ASSERT_TRUE(fx->StepUntilRest());
  EXPECT_EQ(fx->CheckRest(-1), "");
  errors.clear();  // the give-up is logged as a warning
}
