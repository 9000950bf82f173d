/*
 * Plays pointer drags and taps on a small board and judges them by block states, the turn count
 * and what the fixture's log recorded. A gesture goes in first and a Step follows, because the
 * checks read what the board has done after that frame. A drag ends in a swap or in a refusal,
 * while a tap matters for special blocks.
 */
#include "PuzzleTestFixture.h"
#include "engine/Input.h"

using namespace VantrelPuzzle::Puzzle;

namespace {
// No match anywhere, so every accepted drag becomes a refused swap.
const char* kQuiet = "G Y P\nY P G\nP G Y\n";
}  // namespace

TEST_F(PuzzleTest, DragDecidesByDistanceAndAxis) {
  struct Case {
    float dx, dy;
    int tx, ty;  // -1: no swap
  };
  // The block starts at (1, 1), with x growing rightwards and y upwards. A drag of 19 is too short
  // and 20 is enough. The longer axis wins, so (-15, 25) goes up to (1, 2), and the tie (20, 20)
  // goes sideways to (2, 1).
  const Case cases[] = {{20, 0, 2, 1}, {19, 0, -1, -1}, {20, 20, 2, 1}, {-15, 25, 1, 2}, {0, -20, 1, 0}, {-20, 5, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Engine::World::Reset();
    MakeLayout(kQuiet);
    PuzzleBlock* block = fx->At(1, 1);
    Fixture::Drag(block, c.dx, c.dy);
    Step();
    if (c.tx < 0) {
      EXPECT_EQ(fx->log.Count("sound 5002"), 0);
    } else {
      EXPECT_TRUE(fx->At(c.tx, c.ty)->IsSettedState(BlockState::Swapping));
      EXPECT_TRUE(block->IsSettedState(BlockState::Swapping));
    }
    // Release the board before the next round resets the world it was built in, the same order as
    // TearDown.
    fx.reset();
  }
}

TEST_F(PuzzleTest, DragDecidesOnceAndOnlyAtTheThreshold) {
  MakeLayout(kQuiet);
  PuzzleBlock* block = fx->At(1, 1);
  Engine::Input::InjectPointerDown(block->gameObject(), {100, 100});
  Engine::Input::InjectPointerMove({119, 100});
  Step();
  EXPECT_EQ(fx->log.Count("sound 5002"), 0);
  // Locked before the threshold: the drag began unlocked, so it still swaps.
  fx->board->SetLock(PuzzleBoardLockType::Lock);
  Engine::Input::InjectPointerMove({120, 100});
  // From 100 to 120 is a travel of 20, which decides the swap. This move ends 40 to the left of
  // the start, so a drag that decided again would raise the count to 2.
  Engine::Input::InjectPointerMove({60, 100});
  Step();
  EXPECT_EQ(fx->log.Count("sound 5002"), 1);
  Engine::Input::InjectPointerUp(block->gameObject(), {60, 100});
  Step(30);
  EXPECT_EQ(fx->log.Count("sound 5002"), 1);
}

TEST_F(PuzzleTest, DragOffTheEdgeOrOntoAnEmptyOrBusyCellWobbles) {
  MakeLayout("G Y P\nY P .\nP G Y\n");
  Fixture::Drag(fx->At(2, 2), 20, 0);  // off the right edge
  Fixture::Drag(fx->At(1, 1), 20, 0);  // onto the empty cell
  Step();
  EXPECT_EQ(fx->log.Count("sound 5003"), 2);
  // Ids are dealt column by column and the empty cell takes none, so the top right block is 8, not
  // 9.
  EXPECT_EQ(fx->log.Count("anim 8 vibrate"), 1);
  EXPECT_EQ(fx->log.Count("sound 5002"), 0);
  EXPECT_EQ(fx->board->TurnCount(), 0);
  fx->At(0, 1)->SetState(BlockState::MoveEnd);
  Fixture::Drag(fx->At(0, 0), 0, 20);  // onto a busy block
  Step();
  EXPECT_EQ(fx->log.Count("sound 5003"), 3);
}

TEST_F(PuzzleTest, TapFiresASpecialBlockOnly) {
  MakeLayout("G Y* P\nY P G\nP G Y\n");
  fx->RecordEvents();
  Fixture::Tap(fx->At(0, 0));  // a plain block: nothing
  Step();
  EXPECT_EQ(fx->log.Count("OnUserControledBlock"), 0);
  PuzzleBlock* bomb = fx->At(1, 2);
  Fixture::Tap(bomb);
  Step();
  EXPECT_TRUE(bomb->IsSelected);
  EXPECT_TRUE(bomb->IsSettedState(BlockState::Breaking));
  EXPECT_EQ(fx->log.Count("skill trigger SpecialBlockUse"), 1);
  EXPECT_EQ(fx->log.Count("SetForceUpdateComboCount true"), 1);
  // The bomb's id is 6: column 1 times height 3, plus row 2, plus 1.
  EXPECT_EQ(fx->log.Count("OnUserControledBlock(6, 1)"), 1);
  Fixture::Tap(bomb);  // busy now
  Step();
  EXPECT_EQ(fx->log.Count("OnUserControledBlock"), 1);
}
