// Scene values the board cannot work with are logged once at its start and
// played around, never thrown over.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "PuzzleTestFixture.h"

using namespace VantrelPuzzle::Puzzle;

TEST_F(PuzzleTest, BadArtAndLaunchCountAreLoggedOnceAndPlayedAround) {
  Make(7, 5);
  fx->manager->blockDatas.erase(PuzzleBlockType::Red);
  fx->manager->specialBlockDatas[PuzzleSpecialBlockType::CrossBomb].idleSprites.clear();
  fx->fakes.launchCount = 0;
  fx->manager->InitPuzzle();
  fx->manager->InitPuzzle();  // a second start logs nothing new
  const auto& problems = fx->board->ConfigProblems();
  ASSERT_EQ(problems.size(), 3u) << fmt::format("{}", fmt::join(problems, "; "));
  fx->manager->StartBattle();
  ASSERT_TRUE(fx->StepUntilRest());
  // A cross bomb without idle frames keeps a still image; a colour bomb with
  // a launch count of 0 still fires one bullet at a time.
  fx->At(1, 1)->ChangeNormalToSpecial(PuzzleSpecialBlockType::CrossBomb, false);
  fx->At(4, 3)->ChangeNormalToSpecial(PuzzleSpecialBlockType::ColorBomb, false);
  Step(30);
  fx->board->LaunchSpecialBlock(fx->At(4, 3), PuzzleBlockBreakType::SpecialBlockUse);
  EXPECT_TRUE(fx->StepUntilRest(3000));
  EXPECT_EQ(fx->board->RunningColorBombs(), 0);
}
