/*
 * Checks the easing functions by sampling them: the middle of each standard ease, a few points off
 * the middle, and a fine sweep over the listed eases. Both ends are compared exactly, since an
 * animation should finish on its target, while points between allow for rounding.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

using Engine::Ease;
using Engine::EaseValue;

namespace {

// The list is kept by hand; an ease missing from it is skipped by the sweep and the name round
// trip without a failure.
constexpr Ease AllEases[] = {
    Ease::Unset,     Ease::Linear,     Ease::InSine,       Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,      Ease::OutQuint,  Ease::InOutQuint, Ease::InExpo,
    Ease::OutExpo,   Ease::InOutExpo,  Ease::InCirc,       Ease::OutCirc,   Ease::InOutCirc, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBack,    Ease::OutBack,   Ease::InOutBack, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce,
};

// In and Out forms mirror each other, so their middles add up to 1, as 0.25 and 0.75 do for Quad.
// Elastic and Back leave the 0 to 1 range on purpose, so results must not be clamped.
TEST(Ease, StandardValuesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float middle;
  } cases[] = {
      {Ease::Linear, 0.5f},        {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},    {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},    {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},     {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},     {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},  {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},     {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Engine::EaseName(c.ease));
    // The plain formula 2^(10 * (t - 1)) gives about 0.001 for InExpo at 0, so an exact zero needs
    // its own case.
    EXPECT_EQ(EaseValue(c.ease, 0), 0);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.middle, 1e-5f);
    EXPECT_EQ(EaseValue(c.ease, 1), 1);
  }
}

TEST(Ease, QuarterPointsTellInFromOut) {
  // InOut eases share the middle 0.5, so only other points tell them apart: 4 * 0.25^3 is 0.0625,
  // and its mirror is 0.9375.
  EXPECT_NEAR(EaseValue(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 0.2f), 7.5625f * 0.04f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 0.95f), 7.5625f * std::pow(0.95f - 2.625f / 2.75f, 2.0f) + 0.984375f, 1e-5f);
  // A smaller overshoot pulls the back ease's dip towards zero.
  EXPECT_GT(EaseValue(Ease::InBack, 0.5f, 0.5f), EaseValue(Ease::InBack, 0.5f));
}

TEST(Ease, EveryEaseIsContinuousAndClampsItsInput) {
  for (Ease e : AllEases) {
    SCOPED_TRACE(Engine::EaseName(e));
    float previous = EaseValue(e, 0);
    for (int i = 1; i <= 1000; ++i) {
      float v = EaseValue(e, i / 1000.0f);
      // The limit must clear the circular eases, which turn vertical at one end: InCirc rises by
      // about 0.0447 between t = 0.999 and 1.
      ASSERT_LT(std::fabs(v - previous), 0.05f) << "jump at t=" << i / 1000.0f;
      previous = v;
    }
    EXPECT_EQ(EaseValue(e, -0.5f), 0);
    EXPECT_EQ(EaseValue(e, 3), 1);
    // NaN fails every ordered comparison, so a clamp made of those alone could let it through.
    EXPECT_EQ(EaseValue(e, std::nanf("")), 0);
    EXPECT_EQ(Engine::EaseFromName(Engine::EaseName(e)), e);
  }
  EXPECT_FALSE(Engine::EaseFromName("OutCircular").has_value());
}

}  // namespace
