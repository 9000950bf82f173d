/*
 * Drives a wrapped click listener through simulated presses and checks when it reports a tap and
 * when a long press. Hold sends the down, up and click events with frames in between, while other
 * tests send the same events by hand to act in the middle of a press. Each test calls Listen
 * first, because SetUp attaches no callbacks; those callbacks record the time of every report.
 */
#include "LobbyFixture.h"
#include "engine/World.h"
#include "engine/core/DateTime.h"
#include "gameui/presentation/WrappedClickEventListener.h"

using VantrelPuzzle::WrappedClickEventListener;

namespace {

class LongPressTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    go = Engine::GameObject::Create("Cell");
    wrapped = go->AddComponent<WrappedClickEventListener>();
  }
  void Listen(bool withLongPress) {
    wrapped->SetEventListener([this](Engine::GameObject*) { taps.push_back(Seconds()); },
                              withLongPress ? WrappedClickEventListener::Callback(
                                                  [this](Engine::GameObject*) { presses.push_back(Seconds()); })
                                            : nullptr);
  }
  // Counts just the frames run by Hold; a direct Frame(n) in a test leaves this time unchanged.
  double Seconds() const { return frames / 64.0; }
  void Hold(float seconds) {
    wrapped->ClickEventListener()->onDown.Invoke();
    // Adding 0.5 rounds to the nearest frame: 0.4 s is 25.6, so 26 frames, and 1.2 s is 76.8, so
    // 77.
    const int n = static_cast<int>(seconds * 64.0f + 0.5f);
    for (int i = 0; i < n; ++i) {
      Frame();
      ++frames;
    }
    wrapped->ClickEventListener()->onUp.Invoke();
    wrapped->ClickEventListener()->onClick.Invoke();
  }
  Engine::GameObject* go = nullptr;
  WrappedClickEventListener* wrapped = nullptr;
  std::vector<double> taps, presses;
  int frames = 0;
};

}  // namespace

TEST_F(LongPressTest, AShortPressTapsAndALongOneFiresOnceAtOneSecondWithoutATap) {
  Listen(true);
  Hold(0.4f);
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_TRUE(presses.empty());
  Hold(1.2f);
  ASSERT_EQ(presses.size(), 1u);
  // The first hold really lasted 26 frames, 0.406 s, and a callback inside Frame() reads the count
  // before its increment; two frames of slack cover both.
  EXPECT_NEAR(presses[0] - 0.4, 1.0, 2.0 / 64);
  EXPECT_EQ(taps.size(), 1u) << "the release after a long press taps nothing";
}

TEST_F(LongPressTest, WithoutALongPressCallbackEveryReleaseTaps) {
  Listen(false);
  Hold(3.0f);
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(LongPressTest, TheWallClockJumpingNeitherFiresNorSuppressesAPress) {
  Listen(true);
  Engine::DateTime wall = Engine::DateTime(2027, 3, 10, 1, 0, 0, 0, Engine::DateTimeKind::Utc);
  Engine::DateTime::SetClocks([&] { return wall; }, [&] { return wall; });
  wrapped->ClickEventListener()->onDown.Invoke();
  // Both clocks capture wall by reference, so this assignment moves them in the middle of the
  // hold.
  wall = wall.AddHours(1);  // a daylight-saving or manual change
  Frame(6);
  EXPECT_TRUE(presses.empty());
  wrapped->ClickEventListener()->onUp.Invoke();
  wrapped->ClickEventListener()->onClick.Invoke();
  EXPECT_EQ(taps.size(), 1u);
  // A second press down restarts the count.
  wrapped->ClickEventListener()->onDown.Invoke();
  // 40 + 40 frames are 1.25 s, enough to fire if the first press still counted. From the second
  // press they are 0.625 s, and 30 more make 1.09 s.
  Frame(40);
  wrapped->ClickEventListener()->onDown.Invoke();
  Frame(40);
  EXPECT_TRUE(presses.empty());
  Frame(30);
  EXPECT_EQ(presses.size(), 1u);
}

TEST_F(LongPressTest, AFocusChangeFromTheEngineEndsTheHoldAtOnce) {
  Listen(true);
  wrapped->ClickEventListener()->onDown.Invoke();
  Frame(10);
  EXPECT_TRUE(presses.empty());
  Engine::World::SetApplicationFocused(false);
  Frame();
  EXPECT_EQ(presses.size(), 1u) << "the running check fires on its next frame";
  wrapped->ClickEventListener()->onUp.Invoke();
  wrapped->ClickEventListener()->onClick.Invoke();
  EXPECT_TRUE(taps.empty()) << "the release after it is taken as the end of a long press";
  // Coming back resets the press time as well; a fresh short press taps.
  Engine::World::SetApplicationFocused(true);
  EXPECT_TRUE(Engine::World::IsApplicationFocused());
  Hold(0.2f);
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_EQ(presses.size(), 1u);
}
