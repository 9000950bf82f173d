// Seeded auto play with player drags, taps and skill scripts on top, checked
// at every rest.
#include "PuzzleTestFixture.h"
#include "puzzle/testing/SoakDriver.h"

using VantrelPuzzle::Puzzle::Testing::RunSoak;
using VantrelPuzzle::Puzzle::Testing::SoakResult;

// Seeds that once caught a fault: 3 (blocks landing in one frame ended the
// turn before the later ones were checked), 1 (the shuffle's hand-back ended
// the turn while a skill's work still moved), 14 (a chained block taken by
// another match left the run below it unchecked).
TEST_F(PuzzleTest, SoakOfAutoPlayWithDragsTapsAndSkillsKeepsTheBoardSound) {
  struct Case {
    uint64_t seed;
    int rests;
  } cases[] = {{1, 250}, {3, 250}, {14, 400}, {2024, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    SoakResult r = RunSoak(c.seed, c.rests, true);
    EXPECT_EQ(r.failure, "");
    EXPECT_GE(r.rests, c.rests);
  }
}

TEST_F(PuzzleTest, SoakReplaysByteForByte) {
  const SoakResult a = RunSoak(5, 40, true);
  const SoakResult b = RunSoak(5, 40, true);
  ASSERT_EQ(a.failure, "");
  EXPECT_EQ(a.log, b.log);
  EXPECT_GT(a.log.size(), 1000u);
}
