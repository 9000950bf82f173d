// Trails fly at 20 units per second of game time, bulge below the line and
// arrive once; the trail table registers each template's pool once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PellowEnums.h"
#include "battle/AttackTrailTable.h"
#include "battle/BattleRandom.h"
#include "battle/ui/TrailMove.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/device/QualitySettings.h"
#include "framework/core/PoolManager.h"
#include "puzzle/testing/ScriptedRandom.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::InGameUI::TrailMove;
using VantrelPuzzle::InGameUI::TrailTargetArea;

namespace {

// A power of two, so frame times add up without rounding and the frame counts below can be exact.
constexpr float kFrame = 1.0f / 64.0f;

// World, time scale and log setting are global, so both ends of a test reset them; a test that
// fails with the clock stopped does not stop the next one.
class AttackTrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Time::SetTimeScale(1.0f);
  }
  void TearDown() override {
    Engine::Time::SetTimeScale(1.0f);
    Engine::World::Reset();
    // Drops a random source that a test installed from its own stack, so no later test draws
    // through a dead object.
    BattleRandom::Use(nullptr);
    Engine::Log::SetQuiet(false);
  }

  // Registers a prototype with the pool and returns a spawned copy, because arrival sends a trail
  // back to its pool and the tests check that through IsSpawned.
  TrailMove* Trail(Engine::AnimationCurve height = {}) {
    auto* proto = Engine::GameObject::Create("Trail")->AddComponent<TrailMove>();
    proto->heightCurve = height;
    proto->RegistPool("BattlePool", 2, 1);
    return proto->Spawn<TrailMove>();
  }
  // Frames until arrival, or -1 past the cap.
  static int FramesToArrive(const bool& arrived, int cap = 1000) {
    // The flag is held by reference, so the loop sees the callback's write. Counting starts at 1:
    // an arrival during the first step returns 1.
    for (int i = 1; i <= cap; ++i) {
      Engine::World::StepFrames(1, kFrame);
      if (arrived) return i;
    }
    return -1;
  }
};

TEST_F(AttackTrailTest, FlightTimeFollowsTheDistance) {
  // At 20 units per second, 10 units take 0.5 s, which is 32 frames of 1/64 s, and 40 units take 2
  // s or 128 frames. A distance of zero still needs one step to arrive.
  const std::pair<float, int> cases[] = {{10, 32}, {40, 128}, {0, 1}};
  for (auto [distance, frames] : cases) {
    TrailMove* trail = Trail();
    trail->transform()->SetPosition({1, 2, 0});
    bool arrived = false;
    int calls = 0;
    bool spawnedAtCallback = false;
    Engine::Vector3 at{};
    trail->MoveToPosition({1 + distance, 2, 0}, [&] {
      ++calls;
      arrived = true;
      spawnedAtCallback = trail->IsSpawned;
      at = trail->transform()->position();
    });
    EXPECT_EQ(FramesToArrive(arrived), frames) << distance;
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(spawnedAtCallback) << "the callback runs before the trail goes back";
    EXPECT_FALSE(trail->IsSpawned);
    EXPECT_NEAR(at.x, 1 + distance, 1e-4f);
    // Further frames after arrival would expose a callback that fires again.
    Engine::World::StepFrames(3, kFrame);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(AttackTrailTest, BothDirectionsBulgeBelowTheLine) {
  // The curve is 1 over its whole length, so the bulge does not depend on how far the trail has
  // flown.
  const auto height = Engine::AnimationCurve::Linear(0, 1, 1, 1);
  // The target is 10 - from, so the rounds fly from 0 to 10 and from 10 to 0; a bulge that turned
  // with the flight direction would rise above the line in one of them.
  for (float from : {0.0f, 10.0f}) {
    TrailMove* trail = Trail(height);
    trail->transform()->SetPosition({from, 0, 0});
    trail->MoveToPosition({10 - from, 0, 0}, nullptr);
    // Five of the 32 frames that 10 units take, so the trail is still in flight when its height is
    // read.
    Engine::World::StepFrames(5, kFrame);
    EXPECT_LT(trail->transform()->position().y, -0.5f) << "from " << from;
    EXPECT_LE(trail->Right().y, 0.0f);
    trail->MoveEnd();
  }
}

TEST_F(AttackTrailTest, AStoppedClockHoldsTheTrail) {
  TrailMove* trail = Trail();
  bool arrived = false;
  trail->MoveToPosition({10, 0, 0}, [&] { arrived = true; });
  Engine::World::StepFrames(8, kFrame);
  const float x = trail->transform()->position().x;
  Engine::Time::SetTimeScale(0.0f);
  Engine::World::StepFrames(200, kFrame);
  EXPECT_FALSE(arrived);
  EXPECT_FLOAT_EQ(trail->transform()->position().x, x);
  Engine::Time::SetTimeScale(1.0f);
  // The flight takes 32 frames and 8 were flown before the stop, so exactly 24 remain; the 200
  // frames at time scale zero count for nothing.
  EXPECT_EQ(FramesToArrive(arrived), 24);
}

// The board-plane shortcut must face exactly as the general look rotation,
// on every side (both of its branches and the straight-down edge).
TEST_F(AttackTrailTest, FacingRotationMatchesTheLookRotation) {
  std::vector<Engine::Vector3> directions = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0.6f, 0.8f, 0}};
  // Steps of 7 degrees meet an axis only at 0, which is why the other axis directions are listed
  // by hand above.
  for (int i = 0; i < 360; i += 7) {
    const float a = static_cast<float>(i) * 0.0174532925f;
    directions.push_back({std::cos(a), std::sin(a), 0});
  }
  directions.push_back(Engine::Vector3{1, 2, 3}.normalized());  // off the plane: the general form
  for (const Engine::Vector3& d : directions) {
    // A quaternion and its negative are the same rotation, yet the components are compared one by
    // one, so the shortcut has to match the sign as well.
    const Engine::Quaternion want = Engine::Quaternion::LookRotation(d, {0, 0, -1});
    const Engine::Quaternion got = TrailMove::FacingRotation(d);
    EXPECT_NEAR(got.x, want.x, 1e-6f) << d.x << "," << d.y;
    EXPECT_NEAR(got.y, want.y, 1e-6f) << d.x << "," << d.y;
    EXPECT_NEAR(got.z, want.z, 1e-6f) << d.x << "," << d.y;
    EXPECT_NEAR(got.w, want.w, 1e-6f) << d.x << "," << d.y;
    // Checks the result against the direction itself, so an error shared by both rotations would
    // still show.
    const Engine::Vector3 forward = got * Engine::Vector3::forward();
    EXPECT_NEAR((forward - d).magnitude(), 0.0f, 1e-5f);
  }
}

TEST_F(AttackTrailTest, AreaPointsLieInTheDisc) {
  VantrelPuzzle::Puzzle::Testing::ScriptedRandom random;
  BattleRandom::Use(&random);
  auto* area = Engine::GameObject::Create("Area")->AddComponent<TrailTargetArea>();
  area->transform()->SetPosition({5, 5, 3});
  area->radius = 2;
  // The area draws the angle first and the radius second, so the order of these pushes matters.
  // Angle 0 at full radius 2 from the centre (5,5,3) gives (7,5,3), with z kept.
  random.PushFloat(0.0f);  // angle
  random.PushFloat(1.0f);  // full radius
  Engine::Vector3 p = area->GetTargetPosition();
  EXPECT_NEAR(p.x, 7, 1e-5f);
  EXPECT_NEAR(p.y, 5, 1e-5f);
  EXPECT_EQ(p.z, 3);
  BattleRandom::Seed(3);
  for (int i = 0; i < 200; ++i) {
    Engine::Vector3 q = area->GetTargetPosition();
    // The centre's z is part of the difference, so a point that left the plane would also count
    // towards the distance. The small excess over 2 allows for rounding.
    EXPECT_LE((q - Engine::Vector3{5, 5, 3}).magnitude(), 2.0001f);
  }
}

TEST_F(AttackTrailTest, TrailTableTypesAndPools) {
  using E = PellowBase::CharacterElementType;
  EXPECT_EQ(ToTrailType(E::Fire), TrailType::Fire);
  EXPECT_EQ(ToTrailType(E::Dark), TrailType::Dark);
  EXPECT_EQ(ToTrailType(E::ALL), TrailType::SpecialBlock);
  // The second argument marks a critical hit and wins over the element: Ice gives Critical here.
  EXPECT_EQ(ToTrailType(E::Ice, true), TrailType::Critical);

  auto* move = Engine::GameObject::Create("Move")->AddComponent<TrailMove>();
  auto* hit = Engine::GameObject::Create("Hit")->AddComponent<Drovane::ParticleObject>();
  PuzzleBlockTrailInfo fire{move, hit}, shared{move, hit};
  fire.RegistPool(0);
  shared.RegistPool(0);  // same templates: no second pool
  auto* pools = Drovane::PoolManager::Instance();
  Drovane::BasePool* pool = pools->GetRegistedPool(move);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->objectCount(), 5);
  // The pool starts with 5 objects, which the first five spawns use up; the sixth makes it grow by
  // 2, to 7.
  for (int i = 0; i < 6; ++i) move->Spawn<TrailMove>();
  EXPECT_EQ(pool->objectCount(), 7);
}

// Without a level given, the pools follow the engine's graphics quality.
TEST_F(AttackTrailTest, TrailPoolsFollowTheEnginesQualityLevel) {
  struct Case {
    int quality;
    int initial;
    int afterOneMore;
  };
  const Case cases[] = {{0, 5, 7}, {1, 10, 15}, {2, 10, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    Engine::QualitySettings::ResetForTests();
    Engine::QualitySettings::SetNames({"Low", "Medium", "High"});
    Engine::QualitySettings::SetQualityLevel(c.quality);
    // Each round makes new templates, because a template that already has a pool does not get a
    // second one and would keep the sizes of the earlier level.
    auto* move = Engine::GameObject::Create("Move")->AddComponent<TrailMove>();
    auto* hit = Engine::GameObject::Create("Hit")->AddComponent<Drovane::ParticleObject>();
    PuzzleBlockTrailInfo{move, hit}.RegistPool();
    Drovane::BasePool* pool = Drovane::PoolManager::Instance()->GetRegistedPool(hit);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->objectCount(), c.initial);
    // The bound is inclusive, so this spawns one more than the pool holds: at level 1 the eleventh
    // spawn takes it from 10 to 15.
    for (int i = 0; i <= c.initial; ++i) hit->Spawn<Drovane::ParticleObject>();
    EXPECT_EQ(pool->objectCount(), c.afterOneMore);
  }
  // The quality level is global too, and the fixture does not reset it.
  Engine::QualitySettings::ResetForTests();
}

}  // namespace
