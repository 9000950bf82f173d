/*
 * Checks curve evaluation against values worked out by hand, and the rules for editing the key
 * list. The first test runs a table of curves, times and expected values. The second takes one
 * curve through adds, moves and removals, so its expectations depend on the edits before them.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/Curve.h"
#include "engine/core/Log.h"

using Engine::AnimationCurve;
using Engine::Keyframe;

namespace {

// (0, 0) out-slope 2, then (1, 1) flat, then (3, 0) arriving with slope -1.
AnimationCurve ThreeKeys() {
  return AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}, {3, 0, -1, 0}});
}

// At time 2 the second segment of ThreeKeys, 2 long, is halfway: 0.5 * 1 from its first key plus
// -0.125 * 2 * -1 from the arriving slope gives 0.75. Without scaling by the length it would be
// 0.625.
TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutsideKeys) {
  // An infinite out slope marks a step, which must be handled apart because the Hermite sum would
  // not stay finite.
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
  } cases[] = {
      {"linear before first", AnimationCurve::Linear(0, 0, 2, 10), -1, 0},
      {"linear at first", AnimationCurve::Linear(0, 0, 2, 10), 0, 0},
      {"linear middle", AnimationCurve::Linear(0, 0, 2, 10), 1, 5},
      {"linear quarter", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
      {"linear at last", AnimationCurve::Linear(0, 0, 2, 10), 2, 10},
      {"linear after last", AnimationCurve::Linear(0, 0, 2, 10), 50, 10},
      {"linear offset start", AnimationCurve::Linear(1, 4, 3, 0), 2.5f, 1},
      {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in-out after", AnimationCurve::EaseInOut(0, 0, 1, 1), 1.5f, 1},
      {"first segment uses out tangent", ThreeKeys(), 0.5f, 0.75f},
      {"second segment scales tangents by its length", ThreeKeys(), 2, 0.75f},
      {"on a middle key", ThreeKeys(), 1, 1},
      {"after last of three", ThreeKeys(), 4, 0},
      {"step holds until next key", AnimationCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), 0.99f, 1},
      {"step reaches next key", AnimationCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), 1, 5},
      {"single key everywhere", AnimationCurve({{2, 7, 0, 0}}), -3, 7},
      {"no keys", AnimationCurve(), 1, 0},
      {"NaN time gives first value", AnimationCurve::Linear(0, 3, 1, 4), std::nanf(""), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
  }
}

TEST(AnimationCurve, KeysStaySortedAndUniqueByTime) {
  Engine::Log::SetQuiet(true);
  AnimationCurve curve;
  EXPECT_EQ(curve.LastKeyTime(), 0);
  // AddKey returns the index where the key landed, or -1 when it is refused.
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(1, 99), -1) << "a second key at the same time is refused";
  EXPECT_EQ(curve.AddKey(std::nanf(""), 1), -1);
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[1].value, 10);
  EXPECT_EQ(curve.LastKeyTime(), 2);

  // Moving the key at time 0 to time 3 re-sorts the list to 1, 2, 3, so its new index is 2.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{3, 30, 0, 0}), 2);
  EXPECT_EQ(curve.Keys().front().time, 1);
  EXPECT_EQ(curve.LastKeyTime(), 3);
  EXPECT_EQ(curve.MoveKey(0, Keyframe{2, 0, 0, 0}), -1) << "moving onto another key's time fails";
  EXPECT_EQ(curve.Length(), 3) << "and keeps the key it tried to move";
  EXPECT_EQ(curve.MoveKey(7, Keyframe{}), -1);

  // This drops the key at time 3, and the bad index after it changes nothing; Evaluate(5) then
  // clamps to the key at time 2.
  curve.RemoveKey(2);
  curve.RemoveKey(-1);
  EXPECT_EQ(curve.LastKeyTime(), 2);
  EXPECT_EQ(curve.Evaluate(5), 20);
  Engine::Log::SetQuiet(false);
}

}  // namespace
