// The seeded positional shake, the overlapping Shake component and the
// camera controller's shake on enemy hits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/staging/BattleCameraController.h"
#include "battle/staging/ParentFollowConstraint.h"
#include "battle/staging/PveVcamTransform.h"
#include "battle/staging/Shake.h"
#include "battle/staging/WorldScaler.h"
#include "battle/ui/EnemyHud.h"
#include "battle/ui/UserHud.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/PositionShake.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"

using namespace VantrelPuzzle::Battle;
using Engine::Vector3;

namespace {

// An exact binary fraction, so repeated steps add no rounding to the elapsed time.
constexpr float Frame = 1.0f / 64;

class BattleCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  static void Steps(float seconds) {
    // Rounds up to whole frames: 0.05 s is 3.2 frames and runs 4, 0.12 s runs 8, 0.1 s runs 7. A
    // call therefore covers at least the time asked for.
    for (int i = 0, n = static_cast<int>(std::ceil(seconds / Frame)); i < n; ++i) Engine::World::Step(Frame);
  }
  // The local positions, frame by frame, of one shake run from `seed`.
  static std::vector<Vector3> Run(int seed) {
    // Seeded right before the shake is made, so that two runs with one seed draw the same numbers.
    Engine::Random::InitState(seed);
    Engine::Transform* t = Engine::GameObject::Create("Shaken")->transform();
    t->SetLocalPosition({1, 2, 3});
    Engine::PositionShakeParams params;
    params.duration = 0.5f;
    params.strength = {0.3f, 0.3f, 0.3f};
    params.vibrato = 30;
    Engine::PositionShake::LocalPosition(t, params);
    std::vector<Vector3> path;
    // 40 frames are 0.625 s, longer than the 0.5 s shake, so the last entries show where the
    // object comes to rest.
    for (int i = 0; i < 40; ++i) {
      Engine::World::Step(Frame);
      path.push_back(t->localPosition());
    }
    return path;
  }
};

TEST_F(BattleCameraTest, ASeededShakeRepeatsExactlyAndAnotherSeedDiffers) {
  const auto first = Run(7), again = Run(7), other = Run(8);
  ASSERT_EQ(first.size(), again.size());
  bool moved = false, differs = false;
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared without tolerance: the same seed has to give the same floats, not merely close
    // ones.
    EXPECT_EQ(first[i].x, again[i].x) << "frame " << i;
    EXPECT_EQ(first[i].y, again[i].y) << "frame " << i;
    // The strength has a z part of 0.3, yet z keeps its starting value of 3.
    EXPECT_EQ(first[i].z, 3.0f) << "z never moves";
    // Gathered over all frames, since single frames may well lie on the rest position or agree
    // between two seeds; one difference is enough.
    moved |= first[i].x != 1.0f || first[i].y != 2.0f;
    differs |= first[i].x != other[i].x;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(differs);
  EXPECT_FLOAT_EQ(first.back().x, 1.0f) << "ends where it stood";
  EXPECT_FLOAT_EQ(first.back().y, 2.0f);
}

TEST_F(BattleCameraTest, SwingsShrinkToZeroAndEachTurnsBackWithinTheRandomness) {
  Engine::Xoshiro128 source(42);
  Engine::PositionShakeParams params;
  params.duration = 1.0f;
  params.strength = {2, 2, 2};
  params.vibrato = 20;
  params.randomness = 90.0f;
  const auto swings = Engine::PositionShake::Swings(params, source);
  // A vibrato of 20 over one second gives 20 swings, and the last is zero so that the shake ends
  // at its rest point.
  ASSERT_EQ(swings.size(), 20u);
  EXPECT_EQ(swings.back(), Vector3::zero());
  for (size_t i = 0; i + 1 < swings.size(); ++i) {
    EXPECT_EQ(swings[i].z, 0.0f);
    EXPECT_LE(swings[i].magnitude(), 2.0f + 1e-4f);
    // Leaves out the pair that contains the final zero swing, which has no direction to compare.
    // With 20 swings the last pair tested is 17 and 18.
    if (i + 2 < swings.size()) {
      EXPECT_GT(swings[i].magnitude(), swings[i + 1].magnitude()) << "decays, swing " << i;
      // The next swing points back across the rest point, never further than 90 degrees off straight back.
      const float dot = Vector3::Dot(swings[i].normalized(), swings[i + 1].normalized());
      EXPECT_LE(dot, 1e-4f) << "swing " << i;
    }
  }
  // Even a vibrato of zero yields two swings, one out and one back.
  params.vibrato = 0;  // still a shake that returns
  EXPECT_EQ(Engine::PositionShake::Swings(params, source).size(), 2u);
}

TEST_F(BattleCameraTest, OverlappingShakesReturnToThePositionBeforeTheFirst) {
  auto* go = Engine::GameObject::Create("Rig");
  go->transform()->SetLocalPosition({4, 5, 6});
  auto* shake = go->AddComponent<Shake>();
  shake->StartShake();
  Steps(0.05f);
  const Vector3 moved = go->transform()->localPosition();
  EXPECT_NE(moved, Vector3(4, 5, 6));
  // Started while the object is displaced. If the second shake took the current position as its
  // origin, the rig would come to rest at that offset instead of (4,5,6).
  shake->StartShake();
  EXPECT_EQ(shake->CallCount(), 2);
  EXPECT_EQ(shake->Origin(), Vector3(4, 5, 6)) << "the second keeps the first's origin";
  // Counted in frames, the first shake is now 12 old and the second 8, so the shake length must
  // lie between the two for the count to be 1. The next 7 frames end the second.
  Steps(0.12f);  // the first has ended, the second runs on
  EXPECT_EQ(shake->CallCount(), 1);
  Steps(0.1f);
  EXPECT_EQ(shake->CallCount(), 0);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 5, 6));
}

TEST_F(BattleCameraTest, AShakeKilledFromOutsideStillReturns) {
  auto* go = Engine::GameObject::Create("Rig");
  auto* shake = go->AddComponent<Shake>();
  shake->StartShake();
  Steps(0.05f);
  // Kills the tween through the transform, without the component's help. The count must still fall
  // to zero and the position return at once, as no further frame is stepped before the checks.
  Engine::Tweens::Kill(go->transform());
  EXPECT_EQ(shake->CallCount(), 0);
  EXPECT_EQ(go->transform()->localPosition(), Vector3::zero());
}

TEST_F(BattleCameraTest, TheControllerShakesItsShakerAndNothingWithout) {
  auto* controller = Engine::GameObject::Create("BattleCamera")->AddComponent<BattleCameraController>();
  auto* anchor = Engine::GameObject::Create("Vcam")->AddComponent<PveVcamTransform>();
  controller->vcamTargets = {Engine::Ref<PveVcamTransform>(anchor)};
  controller->InitVcams();
  controller->Shake();  // no shaker: nothing, no fault
  EXPECT_TRUE(anchor->Binding()) << "the anchors start looking for their bone";

  auto* rig = Engine::GameObject::Create("Rig");
  controller->cameraShaker = rig->AddComponent<Shake>();
  controller->Shake();
  // The count is 1, so the earlier call without a shaker was not kept for later.
  EXPECT_EQ(controller->cameraShaker->CallCount(), 1);
  Steps(0.2f);
  EXPECT_EQ(rig->transform()->localPosition(), Vector3::zero());
}

using VantrelPuzzle::GameItem::CHARACTER_TRANSFORM_TYPE;

// A model with the given bones listed in its transform holder.
template <typename Model>
Model* ModelWith(const char* name, std::initializer_list<std::pair<CHARACTER_TRANSFORM_TYPE, Vector3>> bones) {
  // The model stays at the origin without scale or rotation, so a bone's local position is also
  // its world position, which the tests compare directly.
  Engine::GameObject* go = Engine::GameObject::Create(name);
  auto* holder = go->AddComponent<VantrelPuzzle::GameItem::CharacterTransformHolder>();
  for (const auto& [type, at] : bones) {
    Engine::GameObject* bone = Engine::GameObject::Create(std::string(name) + "_bone");
    bone->transform()->SetParent(go->transform(), false);
    bone->transform()->SetLocalPosition(at);
    // A bone type that is not listed stays unknown to the holder; the anchor test relies on this
    // for a search that finds nothing.
    holder->transformData.push_back({type, {bone->transform()}});
  }
  auto* model = go->AddComponent<Model>();
  model->characterTransformHolder = holder;
  return model;
}

// The follow component is added first because the anchor takes its constraint from the same object
// when it is created. The source is the anchor's own transform, the one that gets moved.
PveVcamTransform* Anchor(PveTargetType side, CHARACTER_TRANSFORM_TYPE bone) {
  Engine::GameObject* go = Engine::GameObject::Create("Anchor");
  auto* follow = go->AddComponent<ParentFollowConstraint>();
  follow->source = go->transform();
  auto* anchor = go->AddComponent<PveVcamTransform>();
  anchor->targetType = side;
  anchor->transformType = bone;
  return anchor;
}

TEST_F(BattleCameraTest, AnchorsBindToTheirSideBoneOnceTheModelsExist) {
  auto* battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  auto* controller = Engine::GameObject::Create("Cameras")->AddComponent<BattleCameraController>();
  PveVcamTransform* riderHead = Anchor(PveTargetType::Rider, CHARACTER_TRANSFORM_TYPE::HEAD);
  PveVcamTransform* mountChest = Anchor(PveTargetType::Mount, CHARACTER_TRANSFORM_TYPE::CHEST);
  controller->vcamTargets = {riderHead, mountChest};
  EXPECT_EQ(riderHead->constraint.Get(), riderHead->GetComponent<ParentFollowConstraint>()) << "taken when created";

  controller->InitVcams();
  // The search started by InitVcams has to survive frames in which the battle has no teams, as the
  // models may arrive later.
  Steps(0.1f);
  EXPECT_TRUE(riderHead->Binding()) << "no teams yet: keeps trying";
  auto* userHud = Engine::GameObject::CreateUI("UserHud")->AddComponent<VantrelPuzzle::Battle::UserHud>();
  auto* enemyHud = Engine::GameObject::CreateUI("EnemyHud")->AddComponent<VantrelPuzzle::Battle::EnemyHud>();
  battle->userTeam = std::make_unique<UserTeam>(userHud);
  battle->enemyTeam = std::make_unique<EnemyTeam>(enemyHud);
  // Both models list only a HEAD bone. The rider anchor can therefore bind, while the anchor that
  // wants the mount's CHEST keeps searching with its target unassigned.
  battle->userTeam->Avatar =
      ModelWith<VantrelPuzzle::GameItem::RiderBase>("Rider", {{CHARACTER_TRANSFORM_TYPE::HEAD, {0, 2, 0}}});
  battle->enemyTeam->Avatar =
      ModelWith<VantrelPuzzle::GameItem::MountBase>("Mount", {{CHARACTER_TRANSFORM_TYPE::HEAD, {0, 3, 6}}});
  Steps(0.05f);
  EXPECT_FALSE(riderHead->Binding());
  EXPECT_EQ(riderHead->constraint->target->position(), Vector3(0, 2, 0));
  EXPECT_EQ(riderHead->transform()->position(), Vector3(0, 2, 0)) << "follows after animation";
  EXPECT_TRUE(mountChest->Binding()) << "a bone the model lacks: still trying";
  EXPECT_FALSE(mountChest->constraint->target.IsAssigned());

  // In a capture battle a rider anchor films the wild mount, for good.
  battle->ModeType = VantrelPuzzle::Puzzle::BattleModeType::MountCapture;
  // Asks for the rider, but the mode makes it switch its own targetType to Mount and bind to the
  // mount's head at (0,3,6). It is not in vcamTargets, so the search is started by hand.
  PveVcamTransform* capture = Anchor(PveTargetType::Rider, CHARACTER_TRANSFORM_TYPE::HEAD);
  capture->FindTarget();
  Steps(0.05f);
  EXPECT_EQ(capture->targetType, PveTargetType::Mount);
  EXPECT_EQ(capture->constraint->target->position(), Vector3(0, 3, 6));
  // The teams were built on HUD objects of this world, so they are released before TearDown resets
  // it.
  battle->userTeam.reset();
  battle->enemyTeam.reset();
}

TEST_F(BattleCameraTest, FollowCopiesWorldPoseAndLocalScaleInItsPhaseAndWorldScalerUndoesParents) {
  auto* target = Engine::GameObject::Create("Target")->transform();
  target->SetPosition({1, 2, 3});
  target->SetEulerAngles({0, 90, 0});
  target->SetLocalScale({2, 2, 2});
  Engine::Transform* parent = Engine::GameObject::Create("Parent")->transform();
  // A scaled and shifted parent separates world values from local ones; with a neutral parent,
  // copying the wrong kind would go unnoticed.
  parent->SetLocalScale({4, 4, 4});
  parent->SetPosition({9, 9, 9});
  Engine::GameObject* go = Engine::GameObject::Create("Follower");
  go->transform()->SetParent(parent, false);
  auto* follow = go->AddComponent<ParentFollowConstraint>();
  follow->source = go->transform();
  Steps(Frame);
  // Without a target the follower stays at its parent's position, where its zero local offset puts
  // it.
  EXPECT_EQ(go->transform()->position(), Vector3(9, 9, 9)) << "no target: nothing";
  follow->target = target;
  follow->updateType = ParentFollowConstraint::UpdateType::Update;
  Steps(Frame);
  EXPECT_NEAR((go->transform()->position() - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 1e-3f);
  // The scale is copied as a local value: under a parent scaled by 4, the follower's local 2 makes
  // a world scale of 8, unlike position and rotation, which match the target in the world.
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));

  Engine::GameObject* scaled = Engine::GameObject::Create("Scaled");
  // Kept inactive during setup so that parent and scale are set before the scaler is enabled.
  scaled->SetActive(false);
  scaled->transform()->SetParent(parent, false);
  scaled->transform()->SetLocalPosition({1, 1, 1});
  scaled->AddComponent<WorldScaler>()->scale = 2.0f;
  scaled->SetActive(true);
  // The wanted world scale of 2 under a parent of 4 needs a local scale of 0.5, and the local
  // offset of (1,1,1) is cleared. No frame is stepped, so activation alone does this.
  EXPECT_EQ(scaled->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(scaled->transform()->localPosition(), Vector3::zero());
  EXPECT_NEAR(scaled->transform()->lossyScale().x, 2.0f, 1e-5f);
}

}  // namespace
