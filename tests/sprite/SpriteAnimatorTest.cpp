/*
 * Checks the sprite animator's timing, playback control, directions and events by counting fixed
 * steps and reading the name of the sprite on the body renderer. Tests build a Rig, add animators
 * through it and call FixedUpdateMe by hand, so an expected step number is a count of those calls;
 * the last test goes through the world loop instead. The base fixture sets a step of 1/64 s, so
 * one second is 64 steps unless a test sets its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SpriteFixture.h"
#include "engine/core/Random.h"
#include "sprite/SpriteAnimator.h"

using Quill::TwoD::SpriteAnimator;
using SpriteTest::Rig;

namespace {

class SpriteAnimatorTest : public SpriteTest::SpriteWorld {};

// Steps the animator alone and records the step of every change of the shown
// body sprite.
std::vector<std::pair<int, std::string>> Steps(SpriteAnimator* a, Rig& rig, int steps) {
  std::vector<std::pair<int, std::string>> changes;
  // What Play put up before the call is the baseline and does not count as a change.
  std::string last = rig.shown();
  for (int k = 1; k <= steps; ++k) {
    a->FixedUpdateMe();
    if (rig.shown() != last) {
      last = rig.shown();
      changes.emplace_back(k, last);
    }
  }
  return changes;
}

TEST_F(SpriteAnimatorTest, FramesOnAnExactStepComeEveryEightStepsAndTheCycleRestartsOnTime) {
  Rig rig;
  // 1.25 s over 10 frames is 0.125 s a frame, or 8 steps of 1/64 s. Both values are exact in
  // binary, so adding up steps brings no rounding.
  auto* a = rig.Add("Walk", 1.25f, 0.0f, {10});
  a->Play();
  EXPECT_EQ(rig.shown(), "W0_0");
  auto changes = Steps(a, rig, 100);
  ASSERT_GE(changes.size(), 11u);
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(changes[k - 1].first, 8 * k);
    EXPECT_EQ(changes[k - 1].second, "W0_" + std::to_string(k));
  }
  EXPECT_EQ(changes[9].first, 80);
  EXPECT_EQ(changes[9].second, "W0_0");
  EXPECT_EQ(a->state(), SpriteAnimator::PLAYING_FRAME);
}

TEST_F(SpriteAnimatorTest, FramesOnAnInexactStepMayComeOneStepLate) {
  // 0.02 has no exact binary form, so five steps may fall just short of the 0.1 s a frame lasts,
  // and the change then waits for the sixth.
  Engine::Time::SetFixedDeltaTime(0.02f);
  Rig rig;
  auto* a = rig.Add("Walk", 1.0f, 0.0f, {10});
  a->Play();
  auto changes = Steps(a, rig, 52);
  // After a restart at step 50 or 51 the next frame is due at 55 at the earliest, so 52 steps hold
  // exactly ten changes.
  ASSERT_EQ(changes.size(), 10u);
  for (int k = 1; k <= 9; ++k) {
    EXPECT_GE(changes[k - 1].first, 5 * k);
    EXPECT_LE(changes[k - 1].first, 5 * k + 1);
  }
  EXPECT_EQ(changes[9].second, "W0_0");
  EXPECT_NEAR(changes[9].first, 50, 1);
  EXPECT_EQ(a->state(), SpriteAnimator::PLAYING_FRAME);
}

TEST_F(SpriteAnimatorTest, DelayShowsTheIdleSiblingsFirstFrameUntilTheRestart) {
  Rig rig;
  rig.Add("Idle", 1.0f, 0.0f, {2});
  auto* a = rig.Add("Attack", 1.25f, 0.5f, {10}, "Idle");
  a->Play();
  std::string at80, at111, at112;
  SpriteAnimator::State s81{}, s111{};
  // The cycle takes 1.25 * 64 = 80 steps and the delay 0.5 * 64 = 32, which puts the restart at
  // step 112; 81 and 111 sample both ends of the delay.
  for (int k = 1; k <= 112; ++k) {
    a->FixedUpdateMe();
    if (k == 80) at80 = rig.shown();
    if (k == 81) s81 = a->state();
    if (k == 111) s111 = a->state(), at111 = rig.shown();
    if (k == 112) at112 = rig.shown();
  }
  EXPECT_EQ(at80, "I0_0");
  EXPECT_EQ(s81, SpriteAnimator::PLAYING_DELAY);
  EXPECT_EQ(s111, SpriteAnimator::PLAYING_DELAY);
  EXPECT_EQ(at111, "I0_0");
  EXPECT_EQ(at112, "A0_0");
  EXPECT_EQ(a->state(), SpriteAnimator::PLAYING_FRAME);
}

TEST_F(SpriteAnimatorTest, SpeedSetHalfwayKeepsThePositionInTheCycle) {
  Rig rig;
  auto* a = rig.Add("Walk", 1.0f, 0.0f, {4});
  a->Play();
  Steps(a, rig, 32);  // halfway through 1 s
  EXPECT_EQ(rig.shown(), "W0_2");
  a->SetSpeed(2.0f);
  EXPECT_FLOAT_EQ(a->totalDuration(), 0.5f);
  // At double speed a frame takes 8 steps instead of 16, and half the cycle is left. Had the
  // elapsed 0.5 s been kept instead of the fraction, the new 0.5 s cycle would already be over.
  auto changes = Steps(a, rig, 16);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], std::make_pair(8, std::string("W0_3")));
  EXPECT_EQ(changes[1], std::make_pair(16, std::string("W0_0")));
}

TEST_F(SpriteAnimatorTest, NonPositiveSpeedsAndDurationsAreIgnored) {
  Rig rig;
  auto* a = rig.Add("Walk", 1.0f, 0.0f, {4});
  // NAN compares false with everything, so a plain "v <= 0" check would let it through.
  for (float v : {0.0f, -1.0f, NAN}) {
    a->SetSpeed(v);
    a->SetTotalDuration(v);
  }
  EXPECT_FLOAT_EQ(a->speed(), 1.0f);
  EXPECT_FLOAT_EQ(a->totalDuration(), 1.0f);
  a->SetTotalDuration(2.0f);
  EXPECT_FLOAT_EQ(a->speed(), 0.5f);
}

TEST_F(SpriteAnimatorTest, DuplicateFrameEventsFireTheFirstIndexAndTimeEventsFireInArrayOrder) {
  Rig rig;
  auto* a = rig.Add("Attack", 1.0f, 0.0f, {8});
  a->m_AnimationFrameEvents = {3, 3};
  a->m_AnimationTimeEvents = {0.2f, 0.1f};
  std::vector<std::pair<int, int>> fired;  // step, index
  // The listener reads this variable by reference, so the loop below must count with it and not
  // declare its own.
  int step = 0;
  a->onAnimationEvent.AddListener([&](const std::string& name, int index) {
    EXPECT_EQ(name, "Attack");
    fired.emplace_back(step, index);
  });
  a->Play();
  // 60 steps stay inside the 64-step cycle, so no event comes round a second time.
  for (step = 1; step <= 60; ++step) a->FixedUpdateMe();
  // 0.1 s is first reached at step 7 (7/64 s); frame 3 shows at step 24.
  ASSERT_EQ(fired.size(), 2u);
  // The index is the place in the event's own array. The 0.2 s entry would be reached at step 13,
  // but it stands before the 0.1 s entry that has already fired, and no event is expected for it.
  EXPECT_EQ(fired[0], std::make_pair(7, 1));
  EXPECT_EQ(fired[1], std::make_pair(24, 0));
}

TEST_F(SpriteAnimatorTest, PlayingAgainChangesNothingAndStopThenPlayRestarts) {
  Rig rig;
  auto* a = rig.Add("Walk", 1.0f, 0.0f, {4});
  a->Play();
  Steps(a, rig, 20);
  a->Play();
  // A frame lasts 16 steps, so after 20 steps frame 1 shows while the counter reads 2, one ahead.
  // A Play that restarted would have put it back to 1.
  EXPECT_EQ(a->spriteCounter(), 2);
  a->Stop();
  EXPECT_EQ(a->state(), SpriteAnimator::STOP);
  a->Play();
  EXPECT_EQ(rig.shown(), "W0_0");
  EXPECT_EQ(a->spriteCounter(), 1);
}

TEST_F(SpriteAnimatorTest, StillImageShowsFrameZeroAndNeverSteps) {
  Rig rig;
  auto* a = rig.Add("Pose", 0.0f, 0.0f, {2, 2});
  a->SetDirection(1);
  a->Play();
  EXPECT_EQ(rig.shown(), "P1_0");
  EXPECT_TRUE(Steps(a, rig, 50).empty());
}

TEST_F(SpriteAnimatorTest, DirectionsOutsideTheSetAreIgnoredAndOneFrameSetsTurnAtOnce) {
  Rig rig;
  auto* a = rig.Add("Pose", 1.0f, 0.0f, {1, 1, 1, 1});
  for (int d : {4, -1, 100}) {
    a->SetDirection(d);
    EXPECT_EQ(a->direction(), 0);
  }
  // Nothing was played or stepped, so the new sprite has to come from SetDirection itself.
  a->SetDirection(2);
  EXPECT_EQ(rig.shown(), "P2_0");
}

TEST_F(SpriteAnimatorTest, SetWithoutDirectionZeroTakesTheFrameCountOfTheFirstFilledDirection) {
  Rig rig;
  auto* a = rig.Add("Walk", 1.0f, 0.0f, {0, 4});
  EXPECT_EQ(a->spriteMax(), 4);
  a->SetDirection(1);
  a->Play();
  // Four frames of 16 steps change at 16, 32 and 48, and the restart at 64 is the fourth change.
  auto changes = Steps(a, rig, 64);
  EXPECT_EQ(changes.size(), 4u);
  // An empty direction keeps the sprites as they are.
  a->SetDirection(0);
  std::string before = rig.shown();
  EXPECT_TRUE(Steps(a, rig, 64).empty());
  EXPECT_EQ(rig.shown(), before);
}

TEST_F(SpriteAnimatorTest, SetWithoutAnyFrameIsRefusedAndNeverPlays) {
  Rig rig;
  auto* a = rig.Add("Walk", 1.0f, 0.0f, {0, 0});
  EXPECT_FALSE(a->hasFrames());
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("has no frames"), std::string::npos);
  a->Play();
  EXPECT_EQ(a->state(), SpriteAnimator::STOP);
  a->FixedUpdateMe();
  EXPECT_EQ(rig.shown(), "-");
}

TEST_F(SpriteAnimatorTest, ShorterDirectionShowsTheRestFrameInPlaceOfMissingFrames) {
  Rig rig;
  auto* a = rig.Add("Walk", 1.0f, 0.0f, {4, 2});
  a->SetDirection(1);
  a->Play();
  // Frame 3, due at step 48, shows W1_0 again and so is no change; 63 steps stop just short of the
  // restart.
  auto changes = Steps(a, rig, 63);
  // Frames 2 and 3 are missing: own frame 0 stands in for them.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], std::make_pair(16, std::string("W1_1")));
  EXPECT_EQ(changes[1], std::make_pair(32, std::string("W1_0")));
}

TEST_F(SpriteAnimatorTest, NullLayerEntriesKeepTheLayersLastSprite) {
  Rig rig;
  auto* a = rig.Add("Walk", 1.0f, 0.0f, {2});
  // Add has already run Init, so the animator first meets this null while playing.
  a->directionSprites[0].shadows[1] = nullptr;
  a->Play();
  Steps(a, rig, 32);
  EXPECT_EQ(rig.shown(), "W0_1");
  EXPECT_EQ(rig.shadow->sprite->name, "sW0_0");
}

TEST_F(SpriteAnimatorTest, RandomPositionEndsTheFirstCycleEarlyAndIsSeedable) {
  // A time event at 0 s fires at the first step of every cycle.
  auto firstRestart = [](int seed) {
    Engine::Random::InitState(seed);
    Rig rig;
    auto* a = rig.Add("Walk", 1.0f, 0.0f, {4});
    a->m_AnimationTimeEvents = {0.0f};
    std::vector<int> fired;
    int step = 0;
    a->onAnimationEvent.AddListener([&](const std::string&, int) { fired.push_back(step); });
    a->Play();
    a->SetRandomAnimationPosition();
    // A first cycle of full length would put the second event at step 65, outside this loop.
    for (step = 1; step <= 64; ++step) a->FixedUpdateMe();
    EXPECT_GE(fired.size(), 2u);
    EXPECT_EQ(fired.front(), 1);
    // 65 stands for no second event and makes the EXPECT_LT below fail.
    return fired.size() >= 2 ? fired[1] : 65;
  };
  int k = firstRestart(7);
  EXPECT_LT(k, 64);
  EXPECT_EQ(firstRestart(7), k);
}

TEST_F(SpriteAnimatorTest, TicksThroughTheUpdateManagerOnTheFixedStep) {
  Rig rig;
  auto* a = rig.Add("Walk", 1.25f, 0.0f, {10});
  a->Play();
  // The manager starts in the first frame; its fixed steps begin in the next.
  Engine::World::Step(1.0f / 64);
  for (int k = 0; k < 8; ++k) Engine::World::Step(1.0f / 64);
  EXPECT_EQ(rig.shown(), "W0_1");
}

}  // namespace
