// The world map's clouds: one window per transition, the lock held from
// opening to the end of closing, and the quick close without sound or wait.
#include "LobbyFixture.h"
#include "gameui/presentation/WorldMapCloudUI.h"

using VantrelPuzzle::WorldMapCloudUI;

namespace {

class CloudTransitionTest : public LobbyTest {
 protected:
  static bool Locked() { return Drovane::UIInputLockManager::IsLock(WorldMapCloudUI::CloudKey()); }
  // Returns the frames stepped before completion, 0 for a task that is already done, or -1 if the
  // loop reaches the cap. The cap keeps a stuck transition from hanging the test run.
  template <typename Task>
  static int FramesUntilDone(Task& task, int cap = 640) {
    for (int i = 0; i < cap; ++i) {
      if (task.IsCompleted()) return i;
      Frame();
    }
    return -1;
  }
};

TEST_F(CloudTransitionTest, OpenTwiceShowsOneWindowAndCloseReleasesTheLockAfterTheClouds) {
  auto first = WorldMapCloudUI::OpenAsync();
  // The second call neither waits for the first nor adds a window or a sound; it completes at
  // once.
  auto second = WorldMapCloudUI::OpenAsync();
  EXPECT_TRUE(second.IsCompleted()) << "a transition is running";
  ASSERT_GE(FramesUntilDone(first), 0);
  EXPECT_EQ(Open<WorldMapCloudUI>().size(), 1u);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(SoundIds(), std::vector<int>{WorldMapCloudUI::OpenSound});
  // The window refuses the back button, so a player cannot dismiss the clouds in the middle of a
  // transition.
  EXPECT_FALSE(Newest<WorldMapCloudUI>()->OnBackButton());

  // Closing first lets the opening clouds finish, which is why half a second later the task is
  // pending and the lock still held.
  auto close = WorldMapCloudUI::CloseAsync(false);
  Seconds(0.5f);
  EXPECT_FALSE(close.IsCompleted()) << "the clouds are still opening";
  EXPECT_TRUE(Locked());
  ASSERT_GE(FramesUntilDone(close), 0);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Open<WorldMapCloudUI>().empty());
  EXPECT_EQ(SoundIds(), (std::vector<int>{WorldMapCloudUI::OpenSound, WorldMapCloudUI::CloseSound}));
}

TEST_F(CloudTransitionTest, QuickCloseAndCloseWithoutOpenReturnAtOnce) {
  auto none = WorldMapCloudUI::CloseAsync(false);
  EXPECT_TRUE(none.IsCompleted());
  EXPECT_FALSE(Locked());

  auto open = WorldMapCloudUI::OpenAsync();
  ASSERT_GE(FramesUntilDone(open), 0);
  // No frame is stepped after this call: the quick close completes and releases the lock before it
  // returns.
  auto close = WorldMapCloudUI::CloseAsync(true);
  EXPECT_TRUE(close.IsCompleted());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(SoundIds(), std::vector<int>{WorldMapCloudUI::OpenSound}) << "no close sound";
}

}  // namespace
