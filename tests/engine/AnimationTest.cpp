/*
 * Steps the world with one Animation component in it and checks the clock of its current state.
 * The fixture gives every test a fresh world and a model with three states lasting 1.0, 0.5 and 0
 * seconds. Each test plays a state, steps frames of 1/64 s and reads the time back.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animation.h"

namespace {

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    animation = Engine::GameObject::Create("Model")->AddComponent<Engine::Animation>();
    animation->states = {{"Idle", 1.0f}, {"Attack", 0.5f}, {"_Dummy", 0.0f}};
    Engine::World::Step(1.0f / 64);  // started
  }
  void TearDown() override { Engine::World::Reset(); }
  Engine::Animation* animation = nullptr;
};

TEST_F(AnimationTest, NamedStatePlaysFromItsStartUnlessAlreadyPlayingAndFollowsSpeed) {
  ASSERT_TRUE(animation->Play("Idle"));
  Engine::World::StepFrames(16, 1.0f / 64);
  EXPECT_FLOAT_EQ(animation->stateTime(), 0.25f);
  // The state already playing goes on from its time.
  ASSERT_TRUE(animation->Play("Idle"));
  EXPECT_FLOAT_EQ(animation->stateTime(), 0.25f);
  animation->speed = 2.0f;
  Engine::World::StepFrames(8, 1.0f / 64);
  // From 0.25 s, eight frames of 1/64 s at speed 2 add 0.125 * 2, which gives 0.5.
  EXPECT_FLOAT_EQ(animation->stateTime(), 0.5f);
  EXPECT_FLOAT_EQ(animation->normalizedTime(), 0.5f);
  // Speed 0 holds the pose.
  animation->speed = 0.0f;
  Engine::World::StepFrames(8, 1.0f / 64);
  EXPECT_FLOAT_EQ(animation->stateTime(), 0.5f);
  // Another state, then back: each starts from its beginning.
  ASSERT_TRUE(animation->Play("_Dummy"));
  EXPECT_EQ(animation->currentState(), "_Dummy");
  // A state of length zero must report 0, not the NaN that 0 / 0 would give.
  EXPECT_FLOAT_EQ(animation->normalizedTime(), 0.0f);
  ASSERT_TRUE(animation->Play("Idle"));
  EXPECT_FLOAT_EQ(animation->stateTime(), 0.0f);
  EXPECT_EQ(animation->StateLength("Attack"), 0.5f);
  EXPECT_FALSE(animation->StateLength("Run"));
}

TEST_F(AnimationTest, UnknownStateChangesNothing) {
  ASSERT_TRUE(animation->Play("Attack"));
  Engine::World::StepFrames(4, 1.0f / 64);
  EXPECT_FALSE(animation->Play("Run"));
  EXPECT_EQ(animation->currentState(), "Attack");
  EXPECT_FLOAT_EQ(animation->stateTime(), 4.0f / 64);
  // The refused Play is not counted; only the one for Attack is.
  EXPECT_EQ(animation->statePlayCount, 1);
}

}  // namespace
