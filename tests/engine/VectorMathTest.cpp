#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Vector3.h"

namespace {

TEST(VectorSlerp, DirectionTurnsAboutTheOriginAndLengthGoesLinearly) {
  struct Case {
    Engine::Vector3 from, to;
    float t;
    Engine::Vector3 expected;
  };
  const float r = std::sqrt(0.5f);
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 0.5f, {r, r, 0}},
      {{2, 0, 0}, {0, 4, 0}, 0.5f, {3 * r, 3 * r, 0}},
      // Opposite along x: turns in the x-y plane about from x up.
      {{2, 0, 0}, {-2, 0, 0}, 0.5f, {0, 0, 0}},
      {{0, 0, 0}, {4, 0, 0}, 0.25f, {1, 0, 0}},
      {{1, 2, 3}, {1, 2, 3}, 0.7f, {1, 2, 3}},
      {{1, 0, 0}, {0, 1, 0}, 1.0f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Engine::Vector3 p = Engine::Vector3::Slerp(c.from, c.to, c.t);
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
    if (c.expected == Engine::Vector3::zero() && c.from.magnitude() > 0) {
      // Antiparallel: a quarter turn out of the line, the length kept.
      EXPECT_NEAR(p.magnitude(), c.from.magnitude(), 1e-4f);
      EXPECT_NEAR(Engine::Vector3::Dot(p, c.from), 0.0f, 1e-4f);
      EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    } else {
      EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
      EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
      EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    }
  }
  // The x move is in the x-y plane, rising through +y.
  EXPECT_GT(Engine::Vector3::Slerp({2, 0, 0}, {-2, 0, 0}, 0.5f).y, 1.9f);
  // Opposite along y: from x up is zero, so it turns about from x right (z),
  // through the x-y plane.
  Engine::Vector3 p = Engine::Vector3::Slerp({0, 1, 0}, {0, -1, 0}, 0.5f);
  EXPECT_NEAR(std::abs(p.x), 1.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

}  // namespace
