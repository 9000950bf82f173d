// Guided missiles, skill lines, Bezier missiles and the shooter, driven frame
// by frame in game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/staging/Shake.h"
#include "battle/staging/Shooter.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "gameui/presentation/BezierMissile.h"
#include "gameui/presentation/GuidedMissileObject.h"
#include "gameui/presentation/LineObject.h"

using Engine::Vector3;
using VantrelPuzzle::BezierMissile;
using VantrelPuzzle::GuidedMissileObject;
using VantrelPuzzle::LineObject;
using VantrelPuzzle::LineType;

namespace {

// A power of two is exact in binary floating point, so 64 steps add up to exactly one second
// without rounding drift. Frame counts in the tests can therefore be read as time: 16 frames are
// 0.25 s.
constexpr float kFrame = 1.0f / 64.0f;

class ProjectilePathTest : public ::testing::Test {
 protected:
  // The world is global, so it is reset before and after each test; otherwise objects left behind
  // would keep being stepped in the next one.
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(kFrame);
  }
  static bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) { return (a - b).magnitude() < eps; }
};

TEST_F(ProjectilePathTest, MissileArchesThroughItsControlPointsAndMirrorsLeftward) {
  // The second case is the first one flown leftward. The first control point lies one unit behind
  // the start, seen in the direction of flight: 0 - 1 = -1 going right, 10 + 1 = 11 going left.
  // The negative y scale mirrors the missile.
  struct Case {
    Vector3 start, end;
    Vector3 first;
    float scaleY;
  };
  const Case cases[] = {{{0, 0, 0}, {10, 0, 0}, {-1, 1, 0}, 1.0f}, {{10, 0, 0}, {0, 0, 0}, {11, 1, 0}, -1.0f}};
  for (const Case& c : cases) {
    auto* missile = Engine::GameObject::Create("Missile")->AddComponent<GuidedMissileObject>();
    int arrived = 0;
    missile->DoMoveMissile([&arrived] { ++arrived; }, c.start, c.end, 1.0f, 2.0f);
    const auto& points = missile->ControlPoints();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_TRUE(Near(points[1], c.first));
    EXPECT_TRUE(Near(points[2], {5, 3, 0}));
    EXPECT_TRUE(Near(points[3], {c.end.x, 1, 0}));
    EXPECT_FLOAT_EQ(missile->transform()->localScale().y, c.scaleY);
    // The path passes its five points.
    for (const Vector3& p : points) {
      bool passes = false;
      // Samples the path at 401 places. A control point usually falls between two samples, so the
      // tolerance is wider than Near's default.
      for (int i = 0; i <= 400; ++i) passes = passes || Near(missile->PathPoint(i / 400.0f), p, 0.05f);
      EXPECT_TRUE(passes);
    }
    // 63 frames are about 0.98 s, just short of the one-second flight. Two more frames pass its
    // end, which pins the arrival to a narrow window and shows that the callback runs once.
    Frames(63);
    EXPECT_EQ(arrived, 0);
    EXPECT_TRUE(missile->IsMoveOn());
    Frames(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(missile->IsMoveOn());
    EXPECT_TRUE(Near(missile->transform()->position(), c.end));
    EXPECT_FALSE(missile->gameObject()->activeSelf());  // back to its pool (outside one: put away)
  }
}

TEST_F(ProjectilePathTest, MissileBodyAndTrailGrowOnTheirSchedule) {
  auto* go = Engine::GameObject::Create("Missile");
  auto* missile = go->AddComponent<GuidedMissileObject>();
  auto* body = Engine::GameObject::Create("Body");
  auto* trail = Engine::GameObject::Create("Trail");
  body->transform()->SetParent(go->transform());
  trail->transform()->SetParent(go->transform());
  // Both transforms are set before the launch, because DoMoveMissile hides the trail and shrinks
  // the body to zero straight away, before the first frame.
  missile->aniTr = body->transform();
  missile->trailTr = trail->transform();
  // The flight takes 2 s and the test steps 64 frames, or 1 s, so the missile does not arrive and
  // the null callback is not put to use.
  missile->DoMoveMissile(nullptr, {0, 0, 0}, {4, 0, 0}, 2.0f, 1.0f);
  EXPECT_FALSE(trail->activeSelf());
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 0.0f);
  Frames(16);  // 0.25 s: the trail waits for 0.3 s
  EXPECT_FALSE(trail->activeSelf());
  // 24 frames in all, 0.375 s, which is past the trail's wait.
  Frames(8);
  EXPECT_TRUE(trail->activeSelf());
  Frames(40);  // past 0.8 s: the body is grown
  EXPECT_NEAR(body->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ProjectilePathTest, LinesAnimateByTypeAndGoBackAfterTheirDuration) {
  // Builds a line of the given type with a duration of one second, with or without a child
  // renderer, so the same steps can be tried on a line that has nothing to draw.
  auto make = [](LineType type, bool renderer) {
    auto* go = Engine::GameObject::Create("Line");
    auto* line = go->AddComponent<LineObject>();
    line->lineType = type;
    line->duration = 1.0f;
    if (renderer) {
      auto* child = Engine::GameObject::Create("Renderer");
      child->transform()->SetParent(go->transform());
      child->AddComponent<Engine::LineRenderer>();
      child->SetActive(false);  // inactive renderers count too
    }
    return line;
  };
  const Vector3 start{0, 0, 0}, end{10, 0, 0};

  LineObject* move = make(LineType::Move, true);
  move->SetPosition(start, end, 0.5f);
  ASSERT_EQ(move->LineRenderers().size(), 1u);
  Engine::LineRenderer* r = move->LineRenderers()[0].Get();
  // Both ends are placed by SetPosition itself, before any frame has run.
  EXPECT_TRUE(Near(r->GetPosition(0), start));
  EXPECT_TRUE(Near(r->GetPosition(1), end));
  // 32 frames cover the 0.5 s handed to SetPosition and 64 the one-second duration. The line is
  // still there at that point; the two frames further down carry it past the end, and it is
  // switched off.
  Frames(32 + 64);
  EXPECT_TRUE(Near(r->GetPosition(0), end));  // head and tail end on the end
  EXPECT_TRUE(Near(r->GetPosition(1), end));
  Frames(2);
  EXPECT_FALSE(move->gameObject()->activeSelf());

  LineObject* disappear = make(LineType::Disappear, true);
  disappear->SetPosition(start, end, 0.0f);
  Frames(32);  // in-cubic at half time: an eighth of the way
  Engine::LineRenderer* d = disappear->LineRenderers()[0].Get();
  // Half of the duration cubed is 0.125, and 0.125 of the 10 units is 1.25. The tolerance leaves
  // room for a step of one frame: 33 frames would give about 1.37. The other end stays put.
  EXPECT_NEAR(d->GetPosition(0).x, 1.25f, 0.2f);
  EXPECT_TRUE(Near(d->GetPosition(1), end));

  // A line without renderers has nothing to animate but must still be put away after its duration,
  // or it would stay active for good.
  LineObject* bare = make(LineType::Connect, false);
  bare->SetPosition(start, end, 0.0f);
  Frames(66);
  EXPECT_FALSE(bare->gameObject()->activeSelf());
}

TEST_F(ProjectilePathTest, BezierMissileFollowsItsTargetAndExpires) {
  auto* target = Engine::GameObject::Create("Target");
  target->transform()->SetPosition({10, 0, 0});
  auto* start = Engine::GameObject::Create("Start");
  auto* way = Engine::GameObject::Create("Way");
  way->transform()->SetPosition({5, 5, 0});

  auto* missile = Engine::GameObject::Create("Missile")->AddComponent<BezierMissile>();
  int arrived = 0;
  missile->Init(start->transform(), way->transform(), target->transform(), 1.0f, 1.0f, 1.0f, true,
                [&arrived] { ++arrived; });
  EXPECT_FLOAT_EQ(missile->m_points[1].z, 0.0f);
  Frames(16);
  target->transform()->SetPosition({20, 0, 0});
  // One frame is enough for the last control point to take over the target's new position, so the
  // missile bends towards a target that moves during the flight.
  Frames(1);
  EXPECT_TRUE(Near(missile->m_points[3], {20, 0, 0}));
  Frames(64);
  EXPECT_EQ(arrived, 1);

  // One that never arrives is gone after five seconds, without a call.
  auto* slow = Engine::GameObject::Create("Slow")->AddComponent<BezierMissile>();
  // The missile destroys itself, so it is watched through a Ref, which turns false when the object
  // is gone. A raw pointer would dangle.
  Engine::Ref<BezierMissile> ref(slow);
  int late = 0;
  // With 0.01 in place of the 1.0 used above, the missile is nowhere near its target when its five
  // seconds are up.
  slow->Init(start->transform(), way->transform(), target->transform(), 0.01f, 1.0f, 1.0f, false, [&late] { ++late; });
  // 320 frames make the five seconds, and two more let the removal take effect.
  Frames(5 * 64 + 2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(late, 0);
}

TEST_F(ProjectilePathTest, AMissileTouchingATriggerIsGoneAfterItsDelay) {
  auto* target = Engine::GameObject::Create("Target");
  target->transform()->SetPosition({10, 0, 0});
  auto* missile = Engine::GameObject::Create("Missile")->AddComponent<BezierMissile>();
  Engine::Ref<BezierMissile> ref(missile);
  auto* body = missile->gameObject()->AddComponent<Engine::Collider>();
  auto* start = Engine::GameObject::Create("Start");
  // The missile crawls, and all frames below add up to 96, or 1.5 s. That is well under its
  // five-second lifetime, so its removal at the end can be put down to the contact.
  missile->Init(start->transform(), start->transform(), target->transform(), 0.01f, 1.0f, 1.0f, false, [] {});
  auto* solid = Engine::GameObject::Create("Solid")->AddComponent<Engine::Collider>();
  auto* zone = Engine::GameObject::Create("Zone")->AddComponent<Engine::Collider>();
  zone->isTrigger = true;

  // InjectTriggerEnter reports whether the contact counts. At least one of the two colliders must
  // be a trigger, and a disabled trigger does not qualify.
  EXPECT_FALSE(Engine::Collider::InjectTriggerEnter(body, solid)) << "two solid colliders are no trigger contact";
  zone->SetEnabled(false);
  EXPECT_FALSE(Engine::Collider::InjectTriggerEnter(zone, body)) << "a switched-off trigger touches nothing";
  // A full second without removal shows that neither refused contact started the delay.
  Frames(64);
  ASSERT_TRUE(ref);
  zone->SetEnabled(true);
  // The contact works with the trigger as either argument, and the missile is found from both
  // sides.
  EXPECT_TRUE(Engine::Collider::InjectTriggerEnter(zone, body));
  EXPECT_TRUE(Engine::Collider::InjectTriggerEnter(body, zone)) << "a second touch changes nothing";
  // Still present after 0.25 s and gone by 0.5 s, so the delay ends between the two.
  Frames(16);  // 0.25 s
  EXPECT_TRUE(ref);
  Frames(16);
  EXPECT_FALSE(ref);
}

TEST_F(ProjectilePathTest, ShooterFiresPairsAndShakesTheTarget) {
  auto* prototype = Engine::GameObject::Create("MissileTemplate");
  prototype->AddComponent<BezierMissile>();
  // The template is switched off so that it does not act as a missile itself; the shooter makes
  // its missiles from it.
  prototype->SetActive(false);
  auto* target = Engine::GameObject::Create("Target");
  target->transform()->SetPosition({3, 0, 0});
  auto* shake = target->AddComponent<VantrelPuzzle::Battle::Shake>();
  auto* shooter = Engine::GameObject::Create("Shooter")->AddComponent<VantrelPuzzle::Shooter>();
  shooter->missile = prototype;
  shooter->m_target = target;
  shooter->wayPoint = target->transform();
  shooter->CreateMissile();
  // The first pair leaves within the call, before any frame has been stepped.
  EXPECT_EQ(shooter->Fired(), 2);
  Frames(10);  // 0.156 s: the second pair
  EXPECT_EQ(shooter->Fired(), 4);
  // Each arrival starts a shake of the target (overlapping shakes count up).
  int shaking = 0;
  // The count rises and falls as shakes overlap and end, so it is sampled after each frame and the
  // peak kept. Reading it once after the two seconds would give 0.
  for (int i = 0; i < 64 * 2; ++i) {
    Frames(1);
    shaking = std::max(shaking, shake->CallCount());
  }
  // Six pairs in total; the shooter stops by itself after that.
  EXPECT_EQ(shooter->Fired(), 12);
  EXPECT_GE(shaking, 2);
  EXPECT_EQ(shake->CallCount(), 0);  // all arrived and done
}

}  // namespace

namespace {

// The skills' effect templates of the catalog.
TEST_F(ProjectilePathTest, CatalogTemplatesBuildAPooledMissileAndLine) {
  // Build finds a builder by its kind, so both kinds are registered before the first template is
  // built.
  GuidedMissileObject::RegisterTemplateKind();
  LineObject::RegisterTemplateKind();
  Engine::TemplateSpec missileSpec;
  missileSpec.address = "fx_guided_missile";
  missileSpec.params = {{"name", "FX_GuidedMissile"}};
  Engine::GameObject* go = Engine::TemplateBuilders::Build(GuidedMissileObject::TemplateKind, missileSpec);
  // Guards against a failed build, so the assertion below reports it instead of the test crashing
  // on a null object.
  auto* missile = go ? go->GetComponent<GuidedMissileObject>() : nullptr;
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(go->name(), "FX_GuidedMissile");
  ASSERT_NE(missile->aniTr.Get(), nullptr);
  ASSERT_NE(missile->trailTr.Get(), nullptr);
  // The body must hang under the root, because the flight moves the root and scales the body
  // separately.
  EXPECT_EQ(missile->aniTr->parent(), go->transform());

  struct Case {
    const char* lineType;
    LineType expected;
  };
  // An unknown type name does not fail the build: "Sideways" falls back to Connect.
  for (const Case& c :
       {Case{"Disappear", LineType::Disappear}, Case{"Move", LineType::Move}, Case{"Sideways", LineType::Connect}}) {
    SCOPED_TRACE(c.lineType);
    Engine::TemplateSpec spec;
    spec.address = "fx_line";
    spec.params = {{"name", "FX_Line"}, {"lineType", c.lineType}, {"duration", 0.3}};
    Engine::GameObject* lineObject = Engine::TemplateBuilders::Build(LineObject::TemplateKind, spec);
    auto* line = lineObject ? lineObject->GetComponent<LineObject>() : nullptr;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->lineType, c.expected);
    EXPECT_FLOAT_EQ(line->duration, 0.3f);
    // The renderer list is checked after SetPosition, and the one renderer in it comes from the
    // template, as the test adds none.
    line->SetPosition({0, 0, 0}, {1, 0, 0}, 0.0f);
    EXPECT_EQ(line->LineRenderers().size(), 1u);
  }
}

}  // namespace
