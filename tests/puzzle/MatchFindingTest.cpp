/*
 * Checks the match search against layouts written as text, where each expected group lists its
 * shape, grade, colour, main square and block ids. A match record is borrowed from the board,
 * filled by ProcessMatch or CheckMatch, compared and handed back. ProcessMatch marks the blocks it
 * files as Matching, while CheckMatch leaves states alone, which lets the board try swaps that
 * nobody made. The later tests cover how two grades merge, whether the fast move test agrees with
 * the exhaustive one, and which blocks may take part in a run.
 */
#include "PuzzleTestFixture.h"
#include "puzzle/testing/RecordingServices.h"

using namespace VantrelPuzzle::Puzzle;
using Testing::RecordingServices;

namespace {

// One layout and one move. Several groups are joined by " | " in the order they were found, and an
// empty string means that no group may be found.
struct Case {
  const char* name;
  const char* layout;
  int x, y;
  BlockSwapDirection dir;  // None: a scan without movement
  const char* groups;      // the OnMatch snapshot
};

// Ids run x-major from 1 (id = x * height + y + 1); rows are written top first.
const Case kCases[] = {
    {"drag right into a run of 3", "G Y P G Y\nY P G Y P\nR B R R G\n", 0, 0, BlockSwapDirection::Right,
     "Horizon Match3H Red main 1_0 blocks [1 7 10] R[1 7 10] B[] Y[] P[] G[] S[]"},
    {"moved up between partners makes a run of 4", "G Y P G Y\nR R B R G\nY P R Y P\n", 2, 0,
     BlockSwapDirection::Up, "Horizon Match4H Red main 2_1 blocks [7 5 2 11] R[7 5 2 11] B[] Y[] P[] G[] S[]"},
    {"the same cell reached by a move left walks left only", "G Y P G Y\nR R B R G\nY P R Y P\n", 3, 1,
     BlockSwapDirection::Left, "Horizon Match3H Red main 2_1 blocks [11 5 2] R[11 5 2] B[] Y[] P[] G[] S[]"},
    {"vertical run of 4", "Y P G\nB R P\nR Y B\nR B Y\nR Y B\n", 1, 3, BlockSwapDirection::Left,
     "Vertical Match4V Red main 0_3 blocks [9 3 2 1] R[9 3 2 1] B[] Y[] P[] G[] S[]"},
    {"run of 6 is Match5", "G Y P G Y P G\nY P G R P G Y\nR R R B R R G\n", 3, 1, BlockSwapDirection::Down,
     "Horizon Match5 Red main 3_0 blocks [11 7 4 1 13 16] R[11 7 4 1 13 16] B[] Y[] P[] G[] S[]"},
    {"L completed at its corner", "G Y P G Y\nY R B Y P\nP R Y P G\nR B R R G\nG Y P G Y\n", 0, 1,
     BlockSwapDirection::Right,
     "Vertical Match3And3 Red main 1_1 blocks [2 12 17 8 9] R[2 12 17 8 9] B[] Y[] P[] G[] S[]"},
    {"run of 3 with a square sharing two blocks", "G Y P G Y\nY P G Y P\nR R B P G\nB R R Y P\nR Y P G Y\n", 0, 0,
     BlockSwapDirection::Up, "Rect Rect Red main 0_1 blocks [1 7 12 3 8] R[1 7 12 3 8] B[] Y[] P[] G[] S[]"},
    {"two colours from one swap, the dragged block's first", "B Y P G Y\nB P G Y P\nR B R R G\n", 0, 0,
     BlockSwapDirection::Right,
     "Horizon Match3H Red main 1_0 blocks [1 7 10] R[1 7 10] B[] Y[] P[] G[] S[] | "
     "Vertical Match3V Blue main 0_0 blocks [4 2 3] R[] B[4 2 3] Y[] P[] G[] S[]"},
    {"two runs of 2 make nothing", "G Y P G Y\nY P G Y P\nR B R G R\n", 0, 0, BlockSwapDirection::Right, ""},
    {"a 2x3 area seen without movement is one group of 6",
     "G Y P G Y P\nY P R R P G\nP G R R G Y\nG Y R R Y P\nY P G Y P G\n", 2, 1, BlockSwapDirection::None,
     "Rect Rect Red main 2_1 blocks [12 13 14 17 18 19] R[12 13 14 17 18 19] B[] Y[] P[] G[] S[]"},
};

int Dx(BlockSwapDirection d) { return d == BlockSwapDirection::Right ? 1 : d == BlockSwapDirection::Left ? -1 : 0; }
// Row 0 is the bottom row, so Up adds 1 to y although layouts are written top first.
int Dy(BlockSwapDirection d) { return d == BlockSwapDirection::Up ? 1 : d == BlockSwapDirection::Down ? -1 : 0; }

}  // namespace

// The swap scans (ProcessMatch of both blocks, as the swap routine runs them)
// and the scans without movement give exactly the groups the battle reads.
TEST_F(PuzzleTest, MatchFindingGivesTheGroupsOfEachLayout) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine::World::Reset();
    MakeLayout(c.layout);
    PuzzleMatch* m = fx->board->_SpawnMatch();
    PuzzleBlock* moved = fx->At(c.x, c.y);
    if (c.dir == BlockSwapDirection::None) {
      // Nothing has moved, so the block is scanned at its own square and no partner needs a second
      // scan.
      m->ProcessMatch(moved, c.x, c.y, c.dir, false);
    } else {
      const int tx = c.x + Dx(c.dir), ty = c.y + Dy(c.dir);
      PuzzleBlock* other = fx->At(tx, ty);
      // Both blocks are marked before either scan. A Swapping block still counts as a base or a
      // target, though IsMatchableBlock refuses it.
      moved->SetState(BlockState::Swapping);
      other->SetState(BlockState::Swapping);
      // The blocks still stand in their old squares, so each scan is given the square its block
      // would reach. In the first case block 1 goes from (0, 0) to (1, 0) and meets 7 and 10 at
      // (2, 0) and (3, 0).
      m->ProcessMatch(moved, tx, ty, c.dir, true);
      // The partner goes the opposite way and is scanned second. That order puts the dragged
      // block's group first, as the case with two colours expects.
      m->ProcessMatch(other, c.x, c.y, PuzzleBlock::ReversDirection(c.dir), true);
    }
    EXPECT_EQ(RecordingServices::Snapshot(*m), c.groups);
    // Filed blocks are marked, the rest are not; a test record marks nothing.
    for (PuzzleBlock* b : m->despawnList) EXPECT_TRUE(b->IsSettedState(BlockState::Matching));
    // The record came from this board, so it goes back before the board is released.
    fx->board->_DepawnMatch(m);
    fx.reset();
  }
}

TEST_F(PuzzleTest, CheckMatchFindsTheSameGroupsWithoutTouchingStates) {
  MakeLayout("G Y P G Y\nY R B Y P\nP R Y P G\nR B R R G\nG Y P G Y\n");
  PuzzleMatch* m = fx->board->_SpawnMatch();
  // The same L as in the table: block 2, seen at (1, 1), completes row 1 with 12 and 17 and column
  // 1 with 8 and 9. Neither block is set to Swapping first, so any state found afterwards would
  // come from CheckMatch.
  m->CheckMatch(fx->At(0, 1), 1, 1, BlockSwapDirection::Right, false);
  ASSERT_EQ(m->GroupCount(), 1);
  EXPECT_EQ(m->matchingGroups[0]->grade, MatchGrade::Match3And3);
  for (PuzzleBlock* b : m->despawnList) EXPECT_EQ(b->State(), BlockState::None);
  // The arm's end completes only its own run: swap scans collect no chain.
  m->Reset();
  fx->board->_DepawnMatch(m);
}

TEST_F(PuzzleTest, GradeRuleMergesCrossingRuns) {
  struct G {
    MatchGrade a, b, merged;
  };
  // Crossing runs of 3 or 4 become Match3And3, and two runs on the same axis keep the longer
  // grade. Match5 outranks a crossing run, while Rect beats a run of 3 but gives way to a run of
  // 4.
  const G table[] = {{MatchGrade::Match3H, MatchGrade::Match3V, MatchGrade::Match3And3},
                     {MatchGrade::Match4H, MatchGrade::Match3V, MatchGrade::Match3And3},
                     {MatchGrade::Match4V, MatchGrade::Match4H, MatchGrade::Match3And3},
                     {MatchGrade::Match5, MatchGrade::Match3V, MatchGrade::Match5},
                     {MatchGrade::Match3H, MatchGrade::Rect, MatchGrade::Rect},
                     {MatchGrade::Rect, MatchGrade::Match4H, MatchGrade::Match4H},
                     {MatchGrade::Match3V, MatchGrade::Match4V, MatchGrade::Match4V},
                     {MatchGrade::Match3And3, MatchGrade::Match4V, MatchGrade::Match3And3}};
  for (const G& g : table) {
    PuzzleMatchGroup group;
    group.SetGrade(g.a);
    // The second call merges into the grade set by the first, so each row tests one ordered pair.
    group.SetGrade(g.b);
    EXPECT_EQ(group.grade, g.merged) << ToString(g.a) << " + " << ToString(g.b);
  }
}

// The move grid behind CheckMatchableBlock answers what trying every swap with
// CheckMatch answers: on the layouts above, then on seeded boards of several
// sizes with some blocks swapping (they may move but no run takes them) or
// moving (neither).
TEST_F(PuzzleTest, MoveGridAgreesWithTryingEverySwap) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine::World::Reset();
    MakeLayout(c.layout);
    EXPECT_EQ(fx->board->CheckMatchableBlock(), fx->board->CheckMatchableBlockByMatch());
    fx.reset();
  }
  struct Size {
    int w, h;
  };
  // Two functions that gave the same constant answer would also agree, so both outcomes are
  // counted and each must turn up more than 100 times in the 1500 trials.
  int withMove = 0, without = 0;
  for (const Size size : {Size{7, 5}, Size{9, 9}, Size{3, 3}, Size{1, 5}, Size{5, 1}}) {
    Engine::World::Reset();
    Make(size.w, size.h, 11);
    fx->manager->InitPuzzle();
    PuzzleBoard& b = *fx->board;
    // The seed follows from the size, 705 for 7 by 5, so a failing trial number leads to the same
    // board on the next run.
    SeededRandom pick(static_cast<uint64_t>(size.w * 100 + size.h));
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<PuzzleBlock*> flagged;
      // The value cycles through 2, 3, 4 and 5 as the trials go on.
      const int colours = 2 + trial % 4;  // few colours give many moves, more give few
      for (int x = 0; x < size.w; ++x) {
        for (int y = 0; y < size.h; ++y) {
          PuzzleBlock* block = b(x, y);
          block->SetBlockType(static_cast<PuzzleBlockType>(pick.Int(0, colours)));
          const int roll = pick.Int(0, 20);
          if (roll == 0) block->SetState(BlockState::Swapping);
          if (roll == 1) block->SetState(BlockState::Moving);
          if (roll <= 1) flagged.push_back(block);
        }
      }
      // Both answers are taken from the same untouched board, the exhaustive one serving as the
      // reference.
      const bool expected = b.CheckMatchableBlockByMatch();
      ASSERT_EQ(b.CheckMatchableBlock(), expected) << "trial " << trial << "\n" << fx->Text();
      (expected ? withMove : without) += 1;
      // The board is reused for all 300 trials. A flag left behind would add to those of the next
      // trial, which sets new colours but clears no states.
      for (PuzzleBlock* block : flagged) block->UnsetState(BlockState::ALL);
    }
    fx.reset();
  }
  EXPECT_GT(withMove, 100);
  EXPECT_GT(without, 100);
}

TEST_F(PuzzleTest, MatchabilityTestsShareTheirBaseAndDifferInStateAndKind) {
  MakeLayout("R B Y\nP G R\n");
  // The order of these values also picks the block: value % 3 is the column and value / 3 the row.
  // Moving, value 5, lands on (2, 1). The six values just fill the 3 by 2 board, so each change
  // gets a block of its own.
  enum Change { Plain, Obstacle, NoColour, Special, Swapping, Moving };
  struct Case {
    Change change;
    // Two rows tell the three tests apart: Special may be a target but not a base, and Swapping
    // passes as base and target but not as plainly matchable.
    bool matchable, forBase, forTarget;
  } cases[] = {
      {Plain, true, true, true},     {Obstacle, false, false, false}, {NoColour, false, false, false},
      {Special, true, false, true},  {Swapping, false, true, true},   {Moving, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.change));
    PuzzleBlock* b = fx->At(static_cast<int>(c.change) % 3, static_cast<int>(c.change) / 3);
    switch (c.change) {
      case Plain: break;
      case Obstacle: b->ObstacleType = ObstacleBlockType::Wood; break;
      case NoColour: b->BlockType = PuzzleBlockType::Mixed; break;
      case Special: b->ChangeNormalToSpecial(PuzzleSpecialBlockType::CrossBomb, false); break;
      case Swapping: b->SetState(BlockState::Swapping); break;
      case Moving: b->SetState(BlockState::Moving); break;
    }
    EXPECT_EQ(PuzzleMatch::IsMatchableBlock(b), c.matchable);
    EXPECT_EQ(PuzzleMatch::IsMatchableBlockForBaseBlock(b), c.forBase);
    EXPECT_EQ(PuzzleMatch::IsMatchableBlockForTargetBlock(b), c.forTarget);
  }
  EXPECT_FALSE(PuzzleMatch::IsMatchableBlockForTargetBlock(nullptr));
}
