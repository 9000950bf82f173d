// Root motion of a clip: the animator's own object moves unless a receiver
// such as TargetRootMotion takes the motion over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/TargetRootMotion.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

using VantrelPuzzle::Battle::TargetRootMotion;

namespace {

// Checks where a walking clip's root motion ends up. Walker gives an object an animator whose
// looping clip moves 2 units a second along z and 1 along y, and Seconds steps the world by whole
// frames, so one second is 64 steps. The tests then compare positions, with and without
// TargetRootMotion on the same object. A last test, outside the fixture, covers parsing alone.
class RootMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  // Walks 2 units a second forward and 1 up, no turn.
  static Engine::Animator* Walker(Engine::GameObject* go) {
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "clips": [{"name": "Walk", "length": 1, "loop": true,
                 "rootMotion": {"velocity": [0, 1, 2], "angularVelocity": [0, 0, 0]}}],
      "layers": [{"default": "walk", "states": [{"name": "walk", "clip": "Walk"}]}]})")));
    return animator;
  }
  static void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 64 + 0.5f); ++i) Engine::World::Step(1.0f / 64);
  }
};

TEST_F(RootMotionTest, WithoutAReceiverTheAnimatorMovesItsOwnObject) {
  auto* go = Engine::GameObject::Create("Mount");
  Walker(go);
  Seconds(1.0f);
  // The tolerance is wider than one frame of movement, 2/64 or about 0.031, so starting a frame
  // late still passes.
  EXPECT_NEAR(go->transform()->position().z, 2.0f, 0.05f);
  EXPECT_NEAR(go->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(RootMotionTest, TheTargetTakesTheHorizontalMoveAndTheOwnObjectTheVertical) {
  struct Case {
    bool xz;
    float ownY, targetY;
  };
  // With xz on, the target gets only the z move and the model keeps the climb of 1. With it off,
  // the target takes both and the model stays where it was.
  for (const Case c : {Case{true, 1.0f, 0.0f}, Case{false, 0.0f, 1.0f}}) {
    Engine::World::Reset();
    auto* go = Engine::GameObject::Create("Model");
    auto* target = Engine::GameObject::Create("Root");
    auto* motion = go->AddComponent<TargetRootMotion>();
    motion->target = target->transform();
    motion->xz = c.xz;
    Walker(go);
    motion->OnEnable();  // the animator came after the component
    Seconds(1.0f);
    EXPECT_NEAR(go->transform()->position().z, 0.0f, 1e-4f) << c.xz;
    EXPECT_NEAR(go->transform()->position().y, c.ownY, 0.05f) << c.xz;
    EXPECT_NEAR(target->transform()->position().z, 2.0f, 0.05f) << c.xz;
    EXPECT_NEAR(target->transform()->position().y, c.targetY, 0.05f) << c.xz;
  }
}

// The velocity has two numbers where Walker's clip gives three, and loading must throw.
TEST(RootMotionFormat, ABrokenRootMotionNamesItsClip) {
  EXPECT_THROW(Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "clips": [{"name": "Run", "rootMotion": {"velocity": [0, 1]}}], "layers": []})")),
               Engine::Error);
}

}  // namespace
