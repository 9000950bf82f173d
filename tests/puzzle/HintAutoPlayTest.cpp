// The idle hint, the custom hint and auto play on boards at rest.
#include "PuzzleTestFixture.h"

using namespace VantrelPuzzle::Puzzle;

namespace {
// At rest, no run; the bottom row's blue and red trade places for a run of three reds.
const char* kOneSwap =
    "R B Y P G R B\n"
    "Y P G R B Y P\n"
    "G R B Y P G R\n"
    "B Y P G R B Y\n"
    "R R B R Y P G\n";

// The only swap that would line up three reds moves the bomb, which is no move.
const char* kOnlyTheBomb =
    "Y P G\n"
    "P G Y\n"
    "R R B\n"
    "G Y R+\n";

constexpr int kFramesPerSecond = 64;

std::vector<PuzzleBlock*> Hinted(const PuzzleBoard& board) {
  const std::vector<PuzzleBlock*>* hinted = board.HintBlocks();
  return hinted ? *hinted : std::vector<PuzzleBlock*>{};
}
}  // namespace

// The five seconds and the prologue are pinned with the special blocks' tests.
TEST_F(PuzzleTest, IdleHintShowsTheMovesRunEvenOnALockedBoardButNotBeforeTheBattleStarts) {
  struct Case {
    const char* name;
    bool started;
    bool locked;
    bool hinted;
  };
  const Case cases[] = {
      {"a started battle", true, false, true},
      {"a locked board still hints", true, true, true},
      {"a battle not started never hints", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::World::Reset();
    MakeLayout(kOneSwap);
    if (c.started) fx->manager->StartBattle();
    if (c.locked) fx->board->SetLock(PuzzleBoardLockType::Lock);
    Step(8 * kFramesPerSecond);
    const std::vector<PuzzleBlock*> hinted = Hinted(*fx->board);
    EXPECT_EQ(!hinted.empty(), c.hinted);
    // The run the one move would make: the three reds of the bottom row.
    for (PuzzleBlock* b : hinted) {
      EXPECT_TRUE(b->IsHinting());
      EXPECT_EQ(b->BlockType, PuzzleBlockType::Red);
      EXPECT_EQ(b->Square->IndexY, 0);
    }
    if (c.hinted) {
      EXPECT_EQ(hinted.size(), 3u);
    }
    fx.reset();
  }
}

TEST_F(PuzzleTest, HintLastsUntilTheNextBoardEventAndComesBackAfterFiveMoreSeconds) {
  MakeLayout(kOneSwap);
  fx->manager->StartBattle();
  Step(6 * kFramesPerSecond);
  const std::vector<PuzzleBlock*> hinted = Hinted(*fx->board);
  ASSERT_EQ(hinted.size(), 3u);
  Step(10 * kFramesPerSecond);
  EXPECT_EQ(Hinted(*fx->board), hinted);  // no timer takes it away

  fx->board->OnBoardEvent(PuzzleBoardEventType::ObstacleHit, nullptr);
  EXPECT_EQ(fx->board->HintBlocks(), nullptr);
  for (PuzzleBlock* b : hinted) EXPECT_FALSE(b->IsHinting());
  Step(4 * kFramesPerSecond);
  EXPECT_EQ(fx->board->HintBlocks(), nullptr);
  Step(2 * kFramesPerSecond);
  EXPECT_EQ(Hinted(*fx->board).size(), 3u);
}

TEST_F(PuzzleTest, HintNeverMovesASpecialBlock) {
  MakeLayout(kOnlyTheBomb);
  fx->manager->StartBattle();
  Step(8 * kFramesPerSecond);
  EXPECT_EQ(fx->board->HintBlocks(), nullptr);
  EXPECT_FALSE(fx->board->CheckMatchableBlock());
}

TEST_F(PuzzleTest, CustomHintIgnoresTheQuietTimeAndEndsAtTheNextBoardEvent) {
  MakeLayout(kOneSwap);
  fx->manager->StartBattle();
  fx->board->SetCustomHint({});
  EXPECT_EQ(fx->board->HintBlocks(), nullptr);  // an empty list shows nothing

  const std::vector<PuzzleBlock*> custom = {fx->At(6, 4), fx->At(6, 3)};
  fx->board->SetCustomHint(custom);
  EXPECT_EQ(Hinted(*fx->board), custom);
  Step(8 * kFramesPerSecond);
  EXPECT_EQ(Hinted(*fx->board), custom);  // the idle hint does not replace it
  for (PuzzleBlock* b : custom) EXPECT_TRUE(b->IsHinting());

  fx->board->OnBoardEvent(PuzzleBoardEventType::BlockDespawn, nullptr);
  EXPECT_EQ(fx->board->HintBlocks(), nullptr);
  for (PuzzleBlock* b : custom) EXPECT_FALSE(b->IsHinting());
}

TEST_F(PuzzleTest, AutoPlayWaitsWhileAnyLockIsSetAndStopsWhenSwitchedAgain) {
  MakeLayout(kOneSwap);
  fx->manager->StartBattle();
  auto swapping = [&] {
    int n = 0;
    for (PuzzleSquare* s : fx->board->Squares)
      if (s->Block && s->Block->IsSettedState(BlockState::Swapping)) ++n;
    return n;
  };
  const PuzzleBoardLockType locks[] = {PuzzleBoardLockType::Lock, PuzzleBoardLockType::TouchLock,
                                       PuzzleBoardLockType::ModeLock};
  fx->board->AutoPlay();
  ASSERT_TRUE(fx->board->IsAutoPlaying());
  for (PuzzleBoardLockType lock : locks) {
    SCOPED_TRACE(static_cast<int>(lock));
    fx->board->SetLock(lock);
    Step(30);
    EXPECT_EQ(swapping(), 0);
    EXPECT_EQ(fx->board->TurnCount(), 0);
    fx->board->UnsetLock(lock);
  }
  Step();
  EXPECT_EQ(swapping(), 2);  // one swap: the bottom row's blue with the red on its right
  EXPECT_TRUE(fx->At(2, 0)->IsSettedState(BlockState::Swapping));
  EXPECT_TRUE(fx->At(3, 0)->IsSettedState(BlockState::Swapping));

  // Switched off, the swap under way still ends its turn and no other starts.
  fx->board->AutoPlay();
  EXPECT_FALSE(fx->board->IsAutoPlaying());
  EXPECT_TRUE(fx->StepUntilRest());
  EXPECT_EQ(fx->board->TurnCount(), 1);
  Step(120);
  EXPECT_EQ(fx->board->TurnCount(), 1);
}
