/*
 * Checks how a controller switches between named sprite animators, and how angles and camera
 * positions become direction numbers. Play takes a name and a list of animations that must finish
 * first; while such an animation is running, the request has to be repeated until the switch
 * happens. The controller stores the direction, passes it to the animator it plays, and forwards
 * animator events to its own subscribers. The later tests cover the direction tables and a
 * selector that turns an animator according to the camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SpriteFixture.h"
#include "sprite/SpriteAnimatorController.h"

using Quill::TwoD::DirectionTools;
using Quill::TwoD::SpriteAnimator;
using Quill::TwoD::SpriteAnimatorController;
using SpriteTest::Rig;

namespace {

// Builds one object with its animators and a controller, and ticks the animators by hand so that
// frame changes fall on known steps.
class SpriteAnimatorControllerTest : public SpriteTest::SpriteWorld {
 protected:
  // Idle: 1 s over 4 frames; Attack: 0.5 s over 4 frames (a frame every 8 steps), no delay.
  void Build() {
    rigStore = std::make_unique<Rig>();
    rig = rigStore.get();
    idle = rig->Add("Idle", 1.0f, 0.0f, {4, 4, 4, 4});
    attack = rig->Add("Attack", 0.5f, 0.0f, {4, 4, 4, 4});
    rig->Add("Idle", 2.0f, 0.0f, {1, 1, 1, 1});  // a second "Idle" is never reached by name
    // Added last, when the animators it controls are already on the object.
    controller = rig->go->AddComponent<SpriteAnimatorController>();
  }
  void Tick(int steps) {
    for (int k = 0; k < steps; ++k) {
      idle->FixedUpdateMe();
      attack->FixedUpdateMe();
    }
  }
  std::unique_ptr<Rig> rigStore;
  Rig* rig = nullptr;
  SpriteAnimator* idle = nullptr;
  SpriteAnimator* attack = nullptr;
  SpriteAnimatorController* controller = nullptr;
};

TEST_F(SpriteAnimatorControllerTest, FirstPlayStartsInTheStoredDirection) {
  Build();
  EXPECT_EQ(controller->currentAnimation(), nullptr);
  // Nothing is playing yet, so the direction has to be remembered until the first Play.
  controller->SetDirection(2);
  controller->Play("Idle", {"Attack"});
  ASSERT_NE(controller->currentAnimation(), nullptr);
  EXPECT_EQ(*controller->currentAnimation(), "Idle");
  EXPECT_EQ(rig->shown(), "I2_0");
  EXPECT_EQ(controller->GetSpriteAnimator("Idle"), idle);
}

TEST_F(SpriteAnimatorControllerTest, WaitingSwitchLetsTheAttackFinishItsSequence) {
  Build();
  controller->Play("Idle", {"Attack"});
  Tick(5);
  // The empty list means there is nothing to wait for, so Idle is stopped in mid-sequence.
  controller->Play("Attack", {});
  EXPECT_EQ(idle->state(), SpriteAnimator::STOP);
  EXPECT_EQ(rig->shown(), "A0_0");
  int switchedAt = -1;
  for (int k = 1; k <= 40 && switchedAt < 0; ++k) {
    Tick(1);
    // Asking again after each step is part of the contract: while Attack runs, the call just turns
    // its loop off so that the sequence can end.
    controller->Play("Idle", {"Attack"});
    if (*controller->currentAnimation() == "Idle")
      switchedAt = k;
    else
      EXPECT_FALSE(attack->internalLoop());
  }
  // Frame 3 shows at step 24 and ends the sequence: the next call switches.
  EXPECT_EQ(switchedAt, 24);
  EXPECT_EQ(idle->state(), SpriteAnimator::PLAYING_FRAME);
  EXPECT_EQ(rig->shown(), "I0_0");
}

TEST_F(SpriteAnimatorControllerTest, PlayingTheCurrentAnimationReArmsItsLoop) {
  Build();
  controller->Play("Attack", {});
  controller->Play("Idle", {"Attack"});
  EXPECT_FALSE(attack->internalLoop());
  // This withdraws the pending switch; without it Attack would stop after its current round.
  controller->Play("Attack", {});
  EXPECT_TRUE(attack->internalLoop());
  // An unknown name changes nothing.
  controller->Play("Nothing", {});
  EXPECT_EQ(*controller->currentAnimation(), "Attack");
}

TEST_F(SpriteAnimatorControllerTest, DirectionReachesTheCurrentAnimatorAndOutOfRangeIsIgnored) {
  Build();
  controller->Play("Idle", {});
  controller->SetDirection(3);
  EXPECT_EQ(idle->direction(), 3);
  // With four directions the valid numbers are 0 to 3, so 4 and -1 leave the stored 3 untouched.
  controller->SetDirection(4);
  controller->SetDirection(-1);
  EXPECT_EQ(controller->direction(), 3);
  controller->Play("Attack", {});
  EXPECT_EQ(attack->direction(), 3);
}

TEST_F(SpriteAnimatorControllerTest, EventsOfEveryAnimatorReachTheControllersSubscribers) {
  Build();
  attack->m_AnimationFrameEvents = {2};
  std::vector<std::pair<std::string, int>> got;
  controller->onAnimationEvent.AddListener([&](const std::string& n, int i) { got.emplace_back(n, i); });
  controller->Play("Attack", {});
  // At 8 steps a frame, frame 2 appears at step 16.
  Tick(16);
  ASSERT_EQ(got.size(), 1u);
  // The number delivered is the position in the event list, 0, and not the frame number 2.
  EXPECT_EQ(got[0], std::make_pair(std::string("Attack"), 0));
}

// Entry 0 stands for the sector that starts half a sector above angle 0. For 8 directions that is
// 22.5 to 67.5 degrees, which is direction 1.
TEST(DirectionTools, SectorTables) {
  EXPECT_EQ(DirectionTools(8).directionArray(), (std::vector<int>{1, 0, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(DirectionTools(12).directionArray(), (std::vector<int>{2, 1, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
  EXPECT_EQ(DirectionTools(4).directionArray(), (std::vector<int>{0, 3, 2, 1}));
}

// Angles run counterclockwise from +x while directions run clockwise from +z, so 90 gives 0 and 0
// gives 2. A negative angle such as -90 is read as 270, but 400, -400 and NAN fall back to 0;
// reduced to 40, the 400 would have given 1.
TEST(DirectionTools, AnglesMapToTheNearestBearing) {
  struct Case {
    float alpha;
    int expected;
  };
  DirectionTools t(8);
  for (Case c :
       {Case{0, 2}, {90, 0}, {180, 6}, {-90, 4}, {22.5f, 1}, {22.4f, 2}, {400, 0}, {-400, 0}, {359.9f, 2}, {NAN, 0}}) {
    EXPECT_EQ(t.GetDirection(c.alpha), c.expected) << c.alpha;
  }
  for (int n : {4, 8, 12, 16}) EXPECT_EQ(DirectionTools(n).GetDirection(0.0f, 1.0f), 0) << n;
  EXPECT_EQ(DirectionTools(8).GetDirection(1.0f, 0.0f), 2);  // +x is a quarter turn clockwise
  // From the first point to the second is a move of -1 along z, the opposite of direction 0. The
  // heights 5 and -3 play no part.
  EXPECT_EQ(DirectionTools(8).GetDirection(Engine::Vector3{1, 5, 1}, Engine::Vector3{1, -3, 0}), 4);
}

}  // namespace

#include "engine/Camera.h"
#include "lobby/CameraDirectionSelector.h"

namespace {

using VantrelPuzzle::Lobby::CameraDirectionSelector;

// The results equal the angle divided by 360 / n with the fraction dropped: 50 / 45 gives 1, 89 /
// 90 gives 0 and 90 / 90 gives 1. For angle 10 the start values 22.5 and 0 lead to the same index.
TEST(CameraDirectionSelector, AngleToIndexTruncatesTowardsZero) {
  struct Case {
    float angle, start;
    int n, expected;
  };
  for (Case c :
       {Case{10, 22.5f, 8, 0}, {50, 22.5f, 8, 1}, {10, 0, 8, 0}, {89, 45, 4, 0}, {90, 45, 4, 1}, {270, 45, 4, 3}}) {
    EXPECT_EQ(CameraDirectionSelector::DirectionIndex(c.angle, c.start, c.n), c.expected) << c.angle;
  }
}

TEST_F(SpriteAnimatorControllerTest, SelectorTurnsTheAnimatorToTheCamera) {
  Build();
  auto* camGo = Engine::GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<Engine::Camera>();
  camGo->transform()->SetPosition({0, 5, -10});
  auto* selector = rig->go->AddComponent<CameraDirectionSelector>();
  selector->camera = cam;
  selector->spriteAnimator = idle;
  idle->Play();
  // Seen from behind its facing: angle 0, direction 0; from its +x side the
  // signed angle about up is 90, direction 1.
  Engine::World::Step(1.0f / 64);
  EXPECT_EQ(idle->direction(), 0);
  camGo->transform()->SetPosition({10, 5, 0});
  Engine::World::Step(1.0f / 64);
  EXPECT_EQ(idle->direction(), 1);
  camGo->transform()->SetPosition({-10, 5, 0});
  Engine::World::Step(1.0f / 64);
  // The -x side corresponds to 270 degrees, and 270 / 90 is 3.
  EXPECT_EQ(idle->direction(), 3);
  selector->enable = false;
  camGo->transform()->SetPosition({0, 5, -10});
  Engine::World::Step(1.0f / 64);
  // The camera is back where it gave 0, but a selector that is switched off leaves the last
  // direction in place.
  EXPECT_EQ(idle->direction(), 3);
}

}  // namespace
