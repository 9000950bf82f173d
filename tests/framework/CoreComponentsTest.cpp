/*
 * Checks small core helpers one by one: path interpolation, cached path points, saved transforms,
 * swipe detection and network texts. Most call the helper directly and compare the result. The
 * swipe test instead feeds pointer input over many frames, because the detector judges both
 * distance and time. Frames last 1/64 s, which turns the seconds of a case into a number of steps.
 */
#include <cmath>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "framework/core/CheckNetwork.h"
#include "framework/core/MouseSwipeEvent.h"
#include "framework/core/TransformMemorizer.h"
#include "framework/core/Waypoints.h"

using namespace Drovane;
using Engine::GameObject;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;

namespace {
class CoreComponents : public WidgetTest {};
}  // namespace

TEST_F(CoreComponents, PathsPassThroughTheirPoints) {
  const Waypoints::Path two = {{0, 0, 0}, {10, 4, 0}};
  EXPECT_EQ(Waypoints::GetPosition(two, 0.5f), (Vector3{5, 2, 0}));
  EXPECT_EQ(Waypoints::GetPosition(two, 0.0f), two[0]);
  EXPECT_EQ(Waypoints::GetPosition(two, 1.0f), two[1]);
  for (float t : {0.0f, 0.3f, 1.0f}) EXPECT_EQ(Waypoints::GetPosition({{3, 4, 5}}, t), (Vector3{3, 4, 5})) << t;
  // An empty path has no point to return, so the answer is the zero vector.
  EXPECT_EQ(Waypoints::GetPosition({}, 0.5f), Vector3::zero());

  const Waypoints::Path square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  // An open path of four points has three segments, so t = 1/3 ends the first one and lands on
  // point 1.
  EXPECT_EQ(Waypoints::GetPosition(square, 1.0f / 3.0f), square[1]);
  for (float t : {0.0f, 1.0f}) EXPECT_EQ(Waypoints::GetLoopPosition(square, t), square[0]) << t;
  // A closed path adds a segment from the last point back to the first. With four segments, t =
  // 0.5 is 2 segments in, exactly point 2.
  EXPECT_EQ(Waypoints::GetLoopPosition(square, 0.5f), square[2]);
  // Near the start of a closed path the previous point is the last one, not index -1.
  Vector3 early = Waypoints::GetLoopPosition(square, 0.05f);
  EXPECT_TRUE(std::isfinite(early.x) && std::isfinite(early.y));
  // t = 0.05 over four segments is 0.2 of the way along the first. Both ends of that segment have
  // y = 0, so a negative y can only come from the bend caused by the neighbouring points.
  EXPECT_LT(early.y, 0.0f) << "the curve leaves the first point bending away from the last";

  Vector3 pos, fwd;
  Waypoints::GetLoopPositionAndDirection(square, 0.0f, pos, fwd);
  EXPECT_EQ(pos, square[0]);
  EXPECT_GT(fwd.x, 0.0f);
  Engine::Quaternion rot;
  Waypoints::GetPositionAndRotation(square, 0.1f, pos, rot);
  // The first segment runs along +x, so the rotated forward axis must point nearly there. The
  // limit is 0.9 and not 1 because the curve bends a little.
  EXPECT_GT((rot * Vector3::forward()).x, 0.9f) << "facing along the first segment";
}

TEST_F(CoreComponents, CachedPointsAreWorldPointsSharedWithTheCaller) {
  GameObject* go = GameObject::Create("path");
  go->transform()->SetPosition({100, 0, 0});
  auto* w = go->AddComponent<Waypoints>();
  w->points = {{0, 0, 0}, {1, 0, 0}};
  auto& cached = w->GetCachedPoints(false);
  EXPECT_EQ(cached[1], (Vector3{101, 0, 0}));
  // The returned reference is the cache itself, so this write shows up in later calls with false.
  // Passing true rebuilds it from the local points and the transform, 100 + 1 = 101, and discards
  // the write.
  cached[1] = {7, 7, 7};
  EXPECT_EQ(w->GetCachedPoints(false)[1], (Vector3{7, 7, 7}));
  EXPECT_EQ(w->GetCachedPoints(true)[1], (Vector3{101, 0, 0}));
  EXPECT_EQ(w->GetPathPosition(1.0f), (Vector3{101, 0, 0}));
}

TEST_F(CoreComponents, MemorizerRestoresLocalPlacementAndWorldRotation) {
  GameObject* a = GameObject::Create("a");
  a->transform()->SetLocalEulerAngles({0, 30, 0});
  GameObject* node = GameObject::Create("node");
  node->transform()->SetParent(a->transform(), false);
  node->transform()->SetLocalPosition({1, 2, 3});
  node->transform()->SetLocalScale({2, 2, 2});
  node->transform()->SetLocalEulerAngles({0, 15, 0});
  TransformMemorizer memo;
  memo.Save(node->transform());

  GameObject* b = GameObject::Create("b");
  b->transform()->SetLocalEulerAngles({0, -60, 0});
  node->transform()->SetParent(b->transform(), false);
  // Clears the position, so the values checked below can only come from Load.
  node->transform()->SetLocalPosition({});
  memo.Load(node->transform());
  EXPECT_EQ(node->transform()->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(node->transform()->localScale(), (Vector3{2, 2, 2}));
  // The world angle at Save was 30 + 15 = 45. Under the new parent at -60 the local angle has to
  // become 105 to keep it; restoring the local 15 would give -45.
  EXPECT_NEAR(node->transform()->eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(CoreComponents, QuickDragFiresOneSwipeSlowDragNone) {
  struct Case {
    Vector2 to;
    float seconds;
    std::vector<std::string> fired;
  };
  const Case cases[] = {
      {{160, 100}, 0.2f, {"right"}},
      {{160, 100}, 0.5f, {}},
      {{40, 100}, 0.1f, {"left"}},
      {{160, 160}, 0.2f, {"right", "up"}},  // a diagonal crossing both at once fires one of each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    SCOPED_TRACE(c.to.x);
    // Each case starts from a fresh world, so listeners of the previous case, which capture a
    // vector that is already gone, cannot be called.
    Engine::World::Reset();
    auto* swipe = MouseSwipeEvent::Instance();
    ASSERT_NE(swipe, nullptr);
    std::vector<std::string> fired;
    swipe->OnSwipeRight.AddListener([&] { fired.push_back("right"); });
    swipe->OnSwipeLeft.AddListener([&] { fired.push_back("left"); });
    swipe->OnSwipeUp.AddListener([&] { fired.push_back("up"); });
    swipe->OnSwipeDown.AddListener([&] { fired.push_back("down"); });
    Frames(1);
    const Vector2 from{100, 100};
    Input::InjectPointerDown(from);
    Frames(1);
    // Truncated to whole frames: 0.2 s gives 12 steps of 5 pixels for a 60 pixel drag, 0.5 s gives
    // 32.
    const int steps = static_cast<int>(c.seconds * 64);
    for (int i = 1; i <= steps; ++i) {
      Input::InjectPointerMove(from + (c.to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    // Keep dragging past the threshold: the press fires nothing more.
    Input::InjectPointerMove(c.to + Vector2{200, 200});
    // The slow case takes this jump too and still expects nothing, so a fast move late in a press
    // does not count as a swipe.
    Frames(2);
    Input::InjectPointerUp(c.to);
    Frames(1);
    EXPECT_EQ(fired, c.fired);
  }
}

TEST_F(CoreComponents, ReachabilityTexts) {
  using R = Engine::NetworkReachability;
  struct Case {
    R r;
    const char* text;
  };
  // The value 9 is none of the named states and checks the fallback text.
  for (const Case& c :
       {Case{R::NotReachable, "Not Reachable"}, Case{R::ReachableViaCarrierDataNetwork, "3G, LTE, 5G"},
        Case{R::ReachableViaLocalAreaNetwork, "Online, Wifi"}, Case{static_cast<R>(9), "Checking....."}}) {
    Engine::Application::SetInternetReachability(c.r);
    EXPECT_EQ(CheckNetwork::Network_State(), c.text);
  }
}
