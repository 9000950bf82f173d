// Canvas fitting: divisors and multiples (64-bit multiples), and the reference
// resolution that widens a canvas by what the safe area takes from the screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "gameui/presentation/CanversSizeScale.h"
#include "gameui/presentation/LCM_GCD.h"

namespace {

using VantrelPuzzle::Lobby::CanversSizeScale;
using VantrelPuzzle::Lobby::LCM_GCD;

TEST(LCM_GCD, SolutionReducesBothSidesAndMultiplesDoNotWrap) {
  EXPECT_EQ(LCM_GCD::solution(12, 18), (std::array<int64_t, 4>{6, 36, 2, 3}));
  EXPECT_EQ(LCM_GCD::GCD_SUM(2280, 1080), (std::array<int32_t, 2>{19, 9}));
  EXPECT_EQ(LCM_GCD::GCD_SUM(0, 0), (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(LCM_GCD::LCM(4, 6, 0), 0);
  // 99,991 × 99,989 is far past 32 bits.
  EXPECT_EQ(LCM_GCD::LCM(99991, 99989, 1), int64_t{99991} * 99989);
  EXPECT_EQ(LCM_GCD::GCD(INT32_MIN, 2), 2);
}

TEST(CanversSizeScale, TheSafeAreasMissingSideWidensOrHeightensTheReference) {
  struct Case {
    const char* name;
    float W, H;
    Engine::ScreenArea safe;
    float x, y;
  } cases[] = {
      {"full height: wider", 2400, 1080, {60, 0, 2280, 1080}, 1920.0f * 2400 / 2280, 1080},
      {"full width: taller", 1920, 1200, {0, 60, 1920, 1080}, 1920, 1080.0f * 1200 / 1080},
      {"both differ, x > y: taller", 2400, 1200, {60, 30, 2280, 1140}, 1920, 1080.0f * 1200 / 1140},
      {"both differ, x = y: unchanged", 2400, 1200, {30, 30, 2280, 1140}, 1920, 1080},
      {"an empty safe area", 2400, 1080, {0, 0, 0, 1080}, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Engine::Vector2 r = CanversSizeScale::Fit({1920, 1080}, c.W, c.H, c.safe);
    EXPECT_NEAR(r.x, c.x, 0.01);
    EXPECT_NEAR(r.y, c.y, 0.01);
  }
  EXPECT_NEAR(CanversSizeScale::Fit({1920, 1080}, 2400, 1080, {60, 0, 2280, 1080}).x, 2021.05, 0.01);
}

}  // namespace
