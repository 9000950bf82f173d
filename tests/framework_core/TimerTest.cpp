/*
 * Drives the shared timer manager frame by frame and checks when its timers join, advance, call
 * back and return to their pool. The fixture fetches the manager and runs one frame, so a test
 * starts with it already running. A timer spawned between frames joins in the next one without
 * counting that frame's time; later frames add theirs. With the default step of a quarter second,
 * a 0.5 second timer therefore ends in its third frame. The pool's spawned count shows when a
 * timer has been handed back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/Time.h"
#include "framework/core/TimerManager.h"
#include "framework/core/WaitForSecondHolder.h"

using namespace Drovane;

class TimerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    timers = TimerManager::Instance();
    Frame();  // the manager's first frame
  }
  // A finished timer still counts here until the frame after its end, when the pool takes it back.
  int spawned() const { return timers->TimerPool()->SpawnedCount(); }
  TimerManager* timers = nullptr;
};

TEST_F(TimerTest, PoolIsRegisteredUnderItsNames) {
  BasePool* pool = timers->TimerPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject()->name(), "TimerPool 풀");
  EXPECT_EQ(pool->Tag(), "Timer");
  EXPECT_EQ(pool->objectCount(), 10);
}

TEST_F(TimerTest, ZeroDelayCallsInTheNextLateUpdateAndReturnsOneFrameLater) {
  std::vector<std::string> events;
  PhaseProbe* probe = PhaseProbe::Create();
  probe->onUpdate = [&] { timers->CallAfterDelay(0, [&] { events.push_back("called"); }); };
  Frame();  // N
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(spawned(), 1);
  // Replacing the callback keeps this frame from spawning a second timer and leaves a mark to
  // order the call against.
  probe->onUpdate = [&] { events.push_back("update N+1"); };
  Frame();  // N+1: the call comes after the ordinary updates
  EXPECT_EQ(events, (std::vector<std::string>{"update N+1", "called"}));
  EXPECT_EQ(spawned(), 1);
  Frame();  // N+2
  EXPECT_EQ(spawned(), 0);
}

TEST_F(TimerTest, ProgressRunsBeforeTheEndAndDurationIsSpentAtTheEnd) {
  std::vector<std::string> events;
  double durationAtEnd = 0;
  // Declared before the assignment because the end callback captures it by reference and reads it
  // only after Spawn has filled it in.
  TimerHandle timer;
  timer = timers->Spawn(
      0.5,
      [&] {
        durationAtEnd = timer->Duration();
        events.push_back("end");
      },
      [&](BaseTimer* t) { events.push_back("update " + std::to_string(t->ElapsedTime())); });
  Frame();  // joins
  Frame();
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"update 0.250000", "update 0.500000", "end"}));
  // The -1 was read inside the end callback, while the handle still resolved; a 0 would mean the
  // callback never ran.
  EXPECT_EQ(durationAtEnd, -1);
}

TEST_F(TimerTest, TickTimerDropsOvershootAndNeverFinishes) {
  std::vector<double> ticksAt;
  double elapsed = 0;
  timers->SpawnTickUpdater(1.0f, [&] { ticksAt.push_back(elapsed); });
  Frame(0.4f);  // joins
  // Elapsed time grows before the frame runs, so a tick records the time at that frame's end.
  // Three steps of 0.4 reach 1.2, which passes the interval of 1, and the extra 0.2 is thrown
  // away. Carrying it over would put the second tick at 2.0 instead of 2.4.
  for (int i = 0; i < 9; ++i) {
    elapsed += 0.4;
    Frame(0.4f);
  }
  ASSERT_EQ(ticksAt.size(), 3u);
  EXPECT_NEAR(ticksAt[0], 1.2, 1e-6);
  EXPECT_NEAR(ticksAt[1], 2.4, 1e-6);
  EXPECT_NEAR(ticksAt[2], 3.6, 1e-6);
  EXPECT_EQ(spawned(), 1);
}

TEST_F(TimerTest, CountDownPausesExactlyWhereItEnds) {
  TimerHandle timer = timers->Spawn(100, nullptr);
  Frame(1);  // joins
  for (int i = 0; i < 3; ++i) Frame(1);
  ASSERT_DOUBLE_EQ(timer->ElapsedTime(), 3);
  // The countdown runs from the present 3 to 5. Two frames of 1.5 would reach 6, so the second
  // must be cut to land on 5.
  timer->PlayCountDown(2);
  Frame(1.5f);
  Frame(1.5f);
  EXPECT_DOUBLE_EQ(timer->ElapsedTime(), 5);
  EXPECT_TRUE(timer->Paused());
  Frame(1);
  EXPECT_DOUBLE_EQ(timer->ElapsedTime(), 5);
  // Paused, and still despawnable.
  timers->Despawn(timer);
  Frame();
  EXPECT_EQ(spawned(), 0);
}

// A timer despawned before it joined an active list must still go back to the
// pool, or the pool counts it as handed out for ever.
TEST_F(TimerTest, DespawnInTheSpawnFrameRunsNothingAndReturnsTheTimer) {
  int calls = 0;
  TimerHandle one = timers->Spawn(
      0, [&] { ++calls; }, [&](BaseTimer*) { ++calls; });
  TimerHandle tick = timers->SpawnTickUpdater(0.1f, [&] { ++calls; });
  TimerHandle perSec = timers->SpawnTimerPerSec(1, [&] { ++calls; });
  timers->Despawn(one);
  timers->Despawn(tick);
  timers->Despawn(perSec);
  EXPECT_EQ(spawned(), 0);
  EXPECT_FALSE(one.IsAssigned());
  // Twelve frames make 3 seconds, longer than any of the three delays, so a timer left in a list
  // would have called by now.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(calls, 0);
}

// The lock records of the input locks keep a timer handle; despawning through
// it after the timer was reused must not stop the new user's timer.
TEST_F(TimerTest, StaleHandleLeavesTheNextUserAlone) {
  TimerHandle first = timers->Spawn(0.25, nullptr);
  Frame();
  Frame();  // ends
  Frame();  // back in the pool
  EXPECT_FALSE(first.IsAssigned());
  // Take every ready timer so the old one is certainly reused.
  std::vector<TimerHandle> all;
  int ends = 0;
  for (int i = 0; i < 10; ++i) all.push_back(timers->Spawn(0.5, [&] { ++ends; }));
  timers->Despawn(first);  // stale: resolves to no timer at all
  EXPECT_EQ(first.Get(), nullptr);
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(ends, 10);
}

TEST_F(TimerTest, StopFreezesBothCadencesAndNewTimersStillJoin) {
  int frameEnds = 0, secondEnds = 0;
  TimerHandle frameTimer = timers->Spawn(1, [&] { ++frameEnds; });
  timers->SpawnTimerPerSec(2, [&] { ++secondEnds; });
  timers->StopTimer(true);
  TimerHandle joined = timers->Spawn(0.25, nullptr);
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_EQ(frameEnds + secondEnds, 0);
  EXPECT_DOUBLE_EQ(frameTimer->ElapsedTime(), 0);
  // All three joined while stopped, including the one spawned after the stop.
  EXPECT_EQ(timers->ActiveCount(), 3u);
  timers->StopTimer(false);
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_EQ(frameEnds, 1);
  EXPECT_EQ(secondEnds, 1);
  EXPECT_FALSE(joined.IsAssigned());
}

TEST_F(TimerTest, PerSecondTimerStepsOncePerSecondOfGameTime) {
  std::vector<float> stepsAt;
  timers->SpawnTimerPerSec(3, nullptr, [&](BaseTimer*) { stepsAt.push_back(Engine::Time::time()); });
  for (int i = 0; i < 16; ++i) Frame(0.25f);
  // Sixteen quarter seconds give 4 seconds, enough for the three steps and the return to the pool.
  ASSERT_EQ(stepsAt.size(), 3u);
  EXPECT_FLOAT_EQ(stepsAt[1] - stepsAt[0], 1.0f);
  EXPECT_FLOAT_EQ(stepsAt[2] - stepsAt[1], 1.0f);
  EXPECT_EQ(spawned(), 0);
}

TEST_F(TimerTest, AddTimeEndsOrLengthens) {
  TimerHandle timer = timers->Spawn(2, nullptr);
  Frame(1);
  Frame(1);
  EXPECT_FALSE(timer->AddTime(1));
  EXPECT_DOUBLE_EQ(timer->RemainTime(), 2);
  // One second of three has passed, so taking 2.5 off the remaining 2 leaves nothing and the call
  // reports the end.
  EXPECT_TRUE(timer->AddTime(-2.5f));
}

TEST(WaitForSecondHolder, SameSecondsSameWait) {
  EXPECT_EQ(&WaitForSecondHolder::WaitForSeconds(0.5f), &WaitForSecondHolder::WaitForSeconds(0.5f));
  EXPECT_NE(&WaitForSecondHolder::WaitForSeconds(0.5f), &WaitForSecondHolder::WaitForSeconds(0.25f));
}
