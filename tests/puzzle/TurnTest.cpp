/*
 * Plays the puzzle board one frame at a time and checks the squares, pools and log it leaves
 * behind. Tests start from a seed, a scripted random source or a drawn layout, then drag blocks,
 * let frames pass or call the board directly. Layouts are drawn top row first, while coordinates
 * count from the bottom left, so At(0, 0) is the first letter of the last row. Frame numbers in
 * the log let a test check the exact delay between two events as well as their order.
 */
#include <set>

#include "PuzzleTestFixture.h"
#include "engine/Time.h"
#include "framework/core/PoolManager.h"
#include "puzzle/PuzzleBlockHandler.h"

using namespace VantrelPuzzle::Puzzle;

namespace {
// A log line opens with one character and the frame number, ended by the first space. With the
// space at index 3, substr(1, 2) takes the two digits between. A line without a number there makes
// stoi throw.
int FrameOf(const std::string& line) { return std::stoi(line.substr(1, line.find(' ') - 1)); }

// Looks only right and up from each cell, which is enough because every run or square is met from
// its lowest, leftmost cell. The bounds test stands before is(), so no cell off the board is read.
// Every square must hold a block, since the pointers are used unchecked.
bool HasRunOrSquare(PuzzleBoard& b) {
  for (int x = 0; x < b.horizonCount; ++x) {
    for (int y = 0; y < b.verticalCount; ++y) {
      auto c = b(x, y)->BlockType;
      auto is = [&](int h, int v) { return b(h, v)->BlockType == c; };
      if (x + 2 < b.horizonCount && is(x + 1, y) && is(x + 2, y)) return true;
      if (y + 2 < b.verticalCount && is(x, y + 1) && is(x, y + 2)) return true;
      if (x + 1 < b.horizonCount && y + 1 < b.verticalCount && is(x + 1, y) && is(x, y + 1) && is(x + 1, y + 1))
        return true;
    }
  }
  return false;
}

// A run of 3 ready on the bottom row, the refill colours fixed so nothing cascades.
const char* kRunOf3 =
    "G Y P G Y\n"
    "Y P G Y P\n"
    "R B R R G\n"
    "next: B Y P G B Y\n";
}  // namespace

TEST_F(PuzzleTest, InitialFillHasNoRunNoSquareAndAMove) {
  int rejectedFills = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    Engine::World::Reset();
    Make(7, 5, seed);
    fx->manager->InitPuzzle();
    PuzzleBoard& b = *fx->board;
    EXPECT_FALSE(HasRunOrSquare(b));
    EXPECT_TRUE(b.CheckMatchableBlock());
    std::set<int> ids;
    for (PuzzleSquare* s : b.Squares) ids.insert(s->Block->BlockID);
    EXPECT_EQ(ids.size(), 35u);
    EXPECT_EQ(*ids.rbegin(), b.BlockSpawnCount());
    EXPECT_EQ(*ids.rbegin() - *ids.begin(), 34);
    // Each fill spends 35 ids, accepted or not, so the smallest id on the board is 1, 36, 71 and
    // so on. After one rejected fill it is 36, and 35 % 35 is 0.
    EXPECT_EQ((*ids.begin() - 1) % 35, 0);
    rejectedFills += *ids.begin() > 1;
    // Rejected fills leave nothing spawned outside a square.
    EXPECT_EQ(b.BlockPool()->SpawnedCount(), 35);
    EXPECT_EQ(b.BlockHandlerPool().CountActive(), 35u);
    EXPECT_TRUE(b.EmptySquares().empty());
    fx.reset();
  }
  (void)rejectedFills;
}

TEST_F(PuzzleTest, RejectedFillReleasesItsBlocksWithoutTouchingTheSquares) {
  MakeScripted(3, 2);
  PuzzleBoard& b = *fx->board;
  using T = PuzzleBlockType;
  // First fill (x outer, y inner) has no move; the second has one.
  for (auto t : {T::Red, T::Blue, T::Blue, T::Yellow, T::Yellow, T::Red, T::Red, T::Blue, T::Red, T::Green, T::Blue,
                 T::Red})
    b.reservedSpawnBlocks.push_back(t);
  // The twelve colours make two fills of six. The first holds Red, Blue and Yellow only twice
  // each, so no swap can line up three. The second has R R B on the bottom row and a Red at 2_1
  // that can drop in beside them.
  b.InitBoard();
  EXPECT_EQ(fx->Text(), "B G R\nR R B\n");
  // The rejected fill used up ids 1 to 6, so the accepted one runs from 7 at 0_0 to 12 at 2_1.
  EXPECT_EQ(b(0, 0)->BlockID, 7);
  EXPECT_EQ(b(2, 1)->BlockID, 12);
  EXPECT_EQ(b.BlockPool()->SpawnedCount(), 6);
  EXPECT_EQ(b.BlockHandlerPool().CountActive(), 6u);
  EXPECT_TRUE(b.EmptySquares().empty());
  Step(3);  // no refill follows
  EXPECT_EQ(b(0, 0)->BlockID, 7);
}

TEST_F(PuzzleTest, DroppingTheBattlePoolsMidTurnStopsTheBoardsWork) {
  MakeLayout(kRunOf3);
  fx->manager->StartBattle();
  // Turns the bottom row from R B R R G into B R R R G.
  Fixture::Drag(fx->At(0, 0), 20, 0);
  Step(10);  // the match is being processed, blocks are breaking
  ASSERT_FALSE(fx->board->MatchingDatas().empty());
  // The pools go while a match is still in progress. The board must then let go of its match data
  // and moving blocks, or it would stay busy for good.
  Drovane::PoolManager::Instance()->RemoveAll("BattlePool");
  Step(60);
  EXPECT_TRUE(fx->board->MatchingDatas().empty());
  EXPECT_EQ(fx->board->MovingBlockCount(), 0u);
}

TEST_F(PuzzleTest, FillStepsColoursAndTakesReservedOnesFirst) {
  MakeScripted(4, 2);
  PuzzleBoard& b = *fx->board;
  using T = PuzzleBlockType;
  // Fill order is x outer, y inner; the third Green on the bottom row would
  // complete a run, so it steps to Red.
  for (auto t : {T::Green, T::Blue, T::Green, T::Yellow, T::Green, T::Green, T::Purple, T::Green})
    b.reservedSpawnBlocks.push_back(t);
  b.InitBoard();
  EXPECT_EQ(b(2, 0)->BlockType, T::Red);
  // Its left neighbour 2_1 is Green too, but 1_1 is Yellow and the cell below is Purple, so
  // neither a run nor a square forms and the reserved colour stands.
  EXPECT_EQ(b(3, 1)->BlockType, T::Green);
  EXPECT_TRUE(b.reservedSpawnBlocks.empty());
}

TEST_F(PuzzleTest, WeightedColourKeepsItsEdgeCases) {
  MakeScripted(2, 2);
  PuzzleBoard& b = *fx->board;
  b.SetBlockSpawnRate(PuzzleBlockType::Red, 0.0f);
  scripted.PushFloat(0.0f);
  EXPECT_EQ(b._GetRandomSpawnBlock(), PuzzleBlockType::Red);  // a draw of exactly 0 still picks Red
  scripted.PushFloat(40000.0f);
  EXPECT_EQ(b._GetRandomSpawnBlock(), PuzzleBlockType::Green);
  scripted.PushFloat(10000.0f);
  EXPECT_EQ(b._GetRandomSpawnBlock(), PuzzleBlockType::Blue);
  for (auto t : {PuzzleBlockType::Blue, PuzzleBlockType::Yellow, PuzzleBlockType::Purple, PuzzleBlockType::Green})
    b.SetBlockSpawnRate(t, 0.0f);
  // Red was set to 0 at the start, so now all five colours set here weigh nothing. The pick must
  // still return a colour.
  scripted.PushFloat(0.0f);
  EXPECT_EQ(b._GetRandomSpawnBlock(), PuzzleBlockType::Red);
  // Four draws were pushed and four picks used one each, so the fifth finds the script empty.
  EXPECT_THROW(b._GetRandomSpawnBlock(), std::logic_error);  // past the end of the script
}

TEST_F(PuzzleTest, AcceptedRunOf3LogsTheTurnInOrder) {
  MakeLayout(kRunOf3);
  fx->RecordEvents();
  fx->manager->StartBattle();
  Fixture::Drag(fx->At(0, 0), 20, 0);
  ASSERT_TRUE(fx->StepUntilRest());
  const auto& lines = fx->log.Lines();
  // Layout blocks are numbered column by column from the bottom, three to a column here, so the
  // bottom row holds 1, 4, 7, 10 and 13. Block 1 is dragged to 1_0 and lines up with 7 and 10,
  // which gives the ids in the match line.
  std::vector<std::string> order = {"sound 5002",
                                    "OnUserControledBlock(1, 1)",
                                    "board event BlockMatch block 1",
                                    "UpdateCombo (-1,-2.5,-1) +1",  // the moved block, still one unit forward
                                    "skill trigger BlockMatch",
                                    "OnMatch Horizon Match3H Red main 1_0 blocks [1 7 10]",
                                    "sound 5001",
                                    "fx 1200 at (-1,-2.5,-2)",
                                    "OnTurnUpdated(1)",
                                    "board event BlockDespawn block 1",
                                    "OnTurnMoveEnd(1)"};
  int at = 0;
  for (const auto& needle : order) {
    // Each search starts from the previous hit, so other lines may lie between two needles but a
    // needle logged too early is not found.
    at = fx->log.Find(needle, at);
    ASSERT_GE(at, 0) << "missing in order: " << needle << "\n" << fx->log.Text();
  }
  const int f0 = FrameOf(lines[static_cast<size_t>(fx->log.Find("sound 5002"))]);
  // At 64 frames a second, the swap is judged 8 frames, or 0.125 s, after its sound.
  EXPECT_EQ(FrameOf(lines[static_cast<size_t>(fx->log.Find("OnMatch"))]), f0 + 8);
  EXPECT_EQ(FrameOf(lines[static_cast<size_t>(fx->log.Find("board event BlockDespawn"))]), f0 + 15);
  EXPECT_EQ(fx->board->TurnCount(), 1);
  EXPECT_EQ(fx->CheckRest(1), "");
  // Columns 1 to 3 each lose their bottom block, drop by one and take a new block on top. That
  // uses B Y P from the front of the refill list and leaves G B Y.
  EXPECT_EQ(fx->Text(), "G B Y P Y\nY Y P G P\nB P G Y G\nnext: G B Y\n");
}

TEST_F(PuzzleTest, RefusedSwapGoesBackAndCountsNoTurn) {
  MakeLayout("G Y P Y\nY P G G\nP G Y P\n");
  fx->RecordEvents();
  fx->manager->StartBattle();
  PuzzleBlock* a = fx->At(0, 0);
  PuzzleBlock* b = fx->At(1, 0);
  // The bottom row would read G P Y P, which completes nothing, so the swap has to be undone.
  Fixture::Drag(a, 20, 0);
  ASSERT_TRUE(fx->StepUntilRest());
  const int moved = fx->log.Find("sound 5002");
  const int back = fx->log.Find("sound 5003");
  ASSERT_GE(moved, 0);
  ASSERT_GT(back, moved);
  // The way back starts after the same 8 frames in which an accepted swap is judged.
  EXPECT_EQ(FrameOf(fx->log.Lines()[static_cast<size_t>(back)]),
            FrameOf(fx->log.Lines()[static_cast<size_t>(moved)]) + 8);
  EXPECT_EQ(fx->log.Count("OnUserControledBlock"), 0);
  EXPECT_EQ(fx->log.Count("OnTurnUpdated"), 0);
  EXPECT_EQ(fx->board->TurnCount(), 0);
  EXPECT_EQ(fx->At(0, 0), a);
  EXPECT_EQ(fx->At(1, 0), b);
  EXPECT_EQ(a->Position(), fx->board->GetBlockPosition(0, 0));
  EXPECT_TRUE(a->IsSelected);
}

TEST_F(PuzzleTest, TwoBombsSwapOneSidedAndCountATurn) {
  MakeLayout("G Y P\nY P G\nP+ G| Y\n");
  fx->RecordEvents();
  fx->manager->StartBattle();
  PuzzleBlock* origin = fx->At(0, 0);
  PuzzleBlock* target = fx->At(1, 0);
  const auto targetStart = target->Position();
  Fixture::Drag(origin, 20, 0);
  // Five frames are still inside the 8-frame move, so a target that moved along would show here.
  Step(5);
  EXPECT_EQ(target->Position(), targetStart);  // only the origin moves
  Step(10);
  // Purple and Green make no line together. Linking the two bombs is enough for a turn, and the
  // match is reported with the colour Mixed.
  EXPECT_EQ(fx->board->TurnCount(), 1);
  EXPECT_EQ(fx->log.Count("link BigCrossBomb"), 1);
  EXPECT_EQ(fx->log.Count("skill trigger SpecialBlockLink"), 1);
  EXPECT_EQ(fx->log.Count("OnMatch Bomb_BigCross None Mixed main 1_0"), 1);
}

TEST_F(PuzzleTest, RunOf4MakesABombAndTheRestCombine) {
  MakeLayout("G Y P G Y\nR R B R G\nY P R Y P\nnext: B Y P G B Y\n");
  fx->manager->StartBattle();
  PuzzleBlock* moved = fx->At(2, 0);
  PuzzleBlock* partner = fx->At(0, 1);
  // Lifts the Red at 2_0 into the gap, so the middle row goes from R R B R to R R R R.
  Fixture::Drag(moved, 0, 20);
  Step(9);  // the drag lands in frame 1; the test runs 8 frames later
  ASSERT_EQ(moved->SpecialBlockType(), PuzzleSpecialBlockType::VerticalBomb);
  EXPECT_EQ(moved->GetSpecialBlockLinkType(), PuzzleSpecialBlockType::None);  // made in this very frame
  EXPECT_EQ(fx->fakes.counters[static_cast<int>(BattleCounter::match4Count)], 1);
  EXPECT_TRUE(partner->IsSettedState(BlockState::SpecialBlockCombining));
  // One sound for the whole combination, not one for each block. Sounds reach the log even though
  // RecordEvents was not called.
  EXPECT_EQ(fx->log.Count("sound 6108"), 1);
  Step();
  EXPECT_EQ(moved->GetSpecialBlockLinkType(), PuzzleSpecialBlockType::VerticalBomb);
  EXPECT_FLOAT_EQ(partner->Position().z, 0.0f);
  Step(11);
  EXPECT_TRUE(partner->IsSpawned);  // 12/64 s < 0.2 s
  EXPECT_TRUE(partner->IsSettedState(BlockState::SpecialBlockCombining));
  // The 13th frame since combining began: 13/64 s is 0.203 s, just past the 0.2 s limit.
  Step();
  EXPECT_FALSE(partner->IsSpawned);
  ASSERT_TRUE(fx->StepUntilRest());
  EXPECT_EQ(fx->CheckRest(1), "");
  EXPECT_EQ(moved->State(), BlockState::None);
  EXPECT_EQ(moved->CurrentSprite()->name, "VerticalBomb idle[0]");
}

TEST_F(PuzzleTest, FallClaimsTheSquareBelowAtSixtyPercentAndLandsAfterMoveEnd) {
  MakeLayout("G Y P\nY B G\nP . Y\nnext: R\n");
  PuzzleBoard& b = *fx->board;
  PuzzleBlock* falling = fx->At(1, 1);
  Step();  // refill pass: the block above starts falling, first step at once
  EXPECT_TRUE(falling->IsSettedState(BlockState::Moving));
  // Counted in eighths of a cell, 4/8 is 50% and 5/8 is 62.5%, so 5/8 is the first point past
  // sixty percent. Until then the square below must stay unclaimed.
  Step(5);
  EXPECT_EQ(b.GetSquare(1, 0)->Block, nullptr);
  Step();  // resumed after 5/8 of the cell: claims it
  EXPECT_EQ(b.GetSquare(1, 0)->Block, falling);
  EXPECT_EQ(falling->Square, b.GetSquare(1, 0));
  ASSERT_TRUE(fx->StepUntilRest(400));
  // Column 1 held Blue and Yellow above the gap. Both drop by one and the Red from the refill list
  // takes the top.
  EXPECT_EQ(fx->Text(), "G R P\nY Y G\nP B Y\n");
}

TEST_F(PuzzleTest, ChainedFallingWaitsForTheSameColourAbove) {
  // Column 0 reads, bottom up: R R . R R; the upper two fall in turn.
  MakeLayout("R Y P\nR P G\n. G Y\nR Y P\nR P G\nnext: B Y P G B Y P\n");
  fx->RecordEvents();
  ASSERT_TRUE(fx->StepUntilRest(600));
  // The first Red to land already makes three with the two below it. A single match of four shows
  // that the board waited for the second one instead of breaking three early.
  EXPECT_EQ(fx->log.Count("OnMatch"), 1);
  EXPECT_EQ(fx->log.Count("OnMatch Vertical Match4V Red"), 1) << fx->log.Text();
  EXPECT_EQ(fx->fakes.counters[static_cast<int>(BattleCounter::match4Count)], 1);
  EXPECT_EQ(fx->board->ChainedBlockCount(), 0u);
}

TEST_F(PuzzleTest, FlatFallingCurveIsReplacedOnce) {
  Make(7, 5);
  // This curve stays at 0 from start to end, so a fall that followed it would cover no distance.
  fx->manager->blockFallingDistCurve = Engine::AnimationCurve::Linear(0, 0, 1, 0);
  std::vector<std::string> warnings;
  int token = Engine::Log::AddListener([&](Engine::LogType t, std::string_view m, std::string_view) {
    if (t == Engine::LogType::Warning) warnings.emplace_back(m);
  });
  fx->manager->InitPuzzle();
  // InitPuzzle has already filled the board once. This second set-up must not warn again.
  fx->board->InitBoard();
  // The listener writes to a local vector, so it has to go before the test returns.
  Engine::Log::RemoveListener(token);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_FLOAT_EQ(fx->board->FallingCurve().Evaluate(0.5f), 4.0f);
}

TEST_F(PuzzleTest, ASeedReplaysExactly) {
  auto run = [&](uint64_t seed) {
    Engine::World::Reset();
    Make(7, 5, seed);
    fx->RecordEvents();
    fx->manager->InitPuzzle();
    fx->manager->StartBattle();
    for (int turn = 0; turn < 4; ++turn) {
      // The first possible move, left to right.
      bool played = false;
      for (int x = 0; x + 1 < 7 && !played; ++x)
        for (int y = 0; y < 5 && !played; ++y) {
          // A borrowed match serves only to try the swap. Both blocks are checked at the place
          // they would land, because either one may complete a line. It goes back to the pool
          // after every try, hit or not.
          PuzzleMatch* m = fx->board->_SpawnMatch();
          m->CheckMatch(fx->At(x, y), x + 1, y, BlockSwapDirection::Right, false);
          m->CheckMatch(fx->At(x + 1, y), x, y, BlockSwapDirection::Left, false);
          played = m->HasMatchedBlock();
          fx->board->_DepawnMatch(m);
          if (played) Fixture::Drag(fx->At(x, y), 20, 0);
        }
      fx->StepUntilRest();
      Step(20);
    }
    std::string out = fx->log.Text() + fx->Text();
    // The board must be gone before the next run resets the world, so that both runs start from
    // the same state.
    fx.reset();
    return out;
  };
  EXPECT_EQ(run(5), run(5));
}
