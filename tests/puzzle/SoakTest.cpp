// Seeded auto play with player drags, taps and skill scripts on top, checked
// at every rest.
#include "PuzzleTestFixture.h"
#include "puzzle/testing/SoakDriver.h"

using VantrelPuzzle::Puzzle::Testing::RunSoak;
using VantrelPuzzle::Puzzle::Testing::RunSpeedSoak;
using VantrelPuzzle::Puzzle::Testing::SoakResult;

namespace {
// Two free plain blocks: no arrangement has a move until skills and
// matches free the obstacles.
constexpr const char* kObstacleBoard =
    "wR sB iY wP sG iR wB\n"
    "sY iP wG sR iB wY sP\n"
    "iG wR sB iY wP sG iR\n"
    "wB sY iP wG sR iB wY\n"
    "sP iG R B sY iP wG\n";
}  // namespace

// Seeds that once caught a fault: 3 (blocks landing in one frame ended the
// turn before the later ones were checked), 1 (the shuffle's hand-back ended
// the turn while a skill's work still moved), 14 (a chained block taken by
// another match left the run below it unchecked), 9 without skills (a bomb's
// creation ended mid-fall and cleared the fall's flag, so a swap moved it
// into a square its landing never checked), 232 (a skill turned a landed
// chained block into a bomb before its check and the run below stayed held).
TEST_F(PuzzleTest, SoakOfAutoPlayWithDragsTapsAndSkillsKeepsTheBoardSound) {
  struct Case {
    uint64_t seed;
    int rests;
    bool skills;
  } cases[] = {{1, 250, true}, {3, 250, true}, {14, 400, true}, {2024, 250, true}, {9, 400, false}, {232, 60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    SoakResult r = RunSoak(c.seed, c.rests, c.skills);
    EXPECT_EQ(r.failure, "");
    EXPECT_GE(r.rests, c.rests);
  }
}

// A board of stack blocks, time bombs and obstacles can run out of
// arrangements with a move; the board logs that it gives up and plays on,
// and the soak goes on checking the rests that follow.
TEST_F(PuzzleTest, SoakCountsAShuffleGiveUpAndGoesOnChecking) {
  const SoakResult r = RunSoak(11, 120, true, kObstacleBoard);
  EXPECT_EQ(r.failure, "");
  EXPECT_GE(r.giveUps, 1);
  EXPECT_GE(r.rests, 120);
}

// The speed board's phase end waits for the deadlock routine it inherits,
// which breaks what its shuffle left just before the phase ended (38, 58).
TEST_F(PuzzleTest, SpeedPhaseEndsOnlyAfterTheDeadlockRoutine) {
  for (uint64_t seed : {38u, 58u}) {
    SCOPED_TRACE(seed);
    const SoakResult r = RunSpeedSoak(seed, 80);
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.rests, 80);
  }
}

TEST_F(PuzzleTest, SoakReplaysByteForByte) {
  const SoakResult a = RunSoak(5, 40, true);
  const SoakResult b = RunSoak(5, 40, true);
  ASSERT_EQ(a.failure, "");
  EXPECT_EQ(a.log, b.log);
  EXPECT_GT(a.log.size(), 1000u);
}
