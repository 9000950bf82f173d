/*
 * These tests check path finding on a blocked-cell grid, the seeker that hands out paths, and the
 * controller that steps an agent towards a target. FindPath is called directly for route and error
 * cases, while StartPath needs a Frame() before its callback runs. Movement is planar: x and z
 * select the cell and the step, and y is height. Points such as 1.5 lie in the middle of a cell,
 * which keeps them away from cell borders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/navigation/AgentController.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/PathSeeker.h"

using namespace Engine;

namespace {

class NavigationTest : public EngineTest {
 protected:
  // Call this before adding blocked areas. Each call creates a new grid object, and fields other
  // than the two counts keep their defaults.
  NavGrid* Grid(int columns, int rows) {
    auto* grid = GameObject::Create("Grid")->AddComponent<NavGrid>();
    grid->columns = columns;
    grid->rows = rows;
    return grid;
  }
};

// Every corner-to-corner leg keeps clear of the blocked cells.
bool LegsAreClear(const NavGrid& grid, const std::vector<Vector3>& corners) {
  // Each leg is sampled at 101 points, both ends included, and a point outside the grid counts as
  // blocked. Fewer than two corners would pass without any check, so the caller asserts the corner
  // count first.
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    for (int s = 0; s <= 100; ++s) {
      const Vector3 p = Vector3::LerpUnclamped(corners[i], corners[i + 1], static_cast<float>(s) / 100.0f);
      int c = 0, r = 0;
      if (!grid.CellOf(p, c, r) || grid.IsBlocked(c, r)) return false;
    }
  }
  return true;
}

}  // namespace

TEST_F(NavigationTest, RoutesAroundAWallWithCornersBesideItsEnd) {
  NavGrid* grid = Grid(10, 10);
  // A wall across x = 5 from z 0 to 7: the way round is past its top end.
  grid->blocked.push_back({5.0f, 0.0f, 5.9f, 7.9f});
  // Both ends are in row 1 on opposite sides of the wall, so the straight line is blocked and the
  // route has to climb to row 8 or 9.
  const Vector3 from{1.5f, 0.0f, 1.5f}, to{8.5f, 0.0f, 1.5f};
  auto path = PathSeeker::FindPath(grid, from, to, 50000);
  ASSERT_FALSE(path->error);
  ASSERT_GE(path->vectorPath.size(), 3u);
  EXPECT_EQ(path->vectorPath.front(), from);
  EXPECT_EQ(path->vectorPath.back(), to);
  EXPECT_TRUE(LegsAreClear(*grid, path->vectorPath));
  // The first corner lies just past the wall's end, in the row above it.
  EXPECT_NEAR(path->vectorPath[1].z, 8.5f, 0.01f);
  // The tight z tolerance pins the row, while the wide x tolerance accepts the centre of column 3,
  // 4 or 5 (3.5, 4.5 or 5.5).
  EXPECT_NEAR(path->vectorPath[1].x, 4.5f, 1.01f);
  // The same query twice gives the same corners.
  EXPECT_EQ(PathSeeker::FindPath(grid, from, to, 50000)->vectorPath, path->vectorPath);
}

TEST_F(NavigationTest, ErrorsForBlockedEndsNoRouteAndASpentBudget) {
  NavGrid* grid = Grid(10, 10);
  grid->blocked.push_back({5.0f, 0.0f, 5.9f, 10.0f});  // a wall across the whole grid
  // In order: no way through the wall, a start inside it, an end inside it, and a budget of 3 that
  // is too small for a climb from row 1 to row 9. The last line repeats that query with a large
  // budget, which shows that the budget alone caused the error.
  EXPECT_TRUE(PathSeeker::FindPath(grid, {1.5f, 0, 1.5f}, {8.5f, 0, 1.5f}, 50000)->error);
  EXPECT_TRUE(PathSeeker::FindPath(grid, {5.5f, 0, 1.5f}, {1.5f, 0, 1.5f}, 50000)->error);
  EXPECT_TRUE(PathSeeker::FindPath(grid, {1.5f, 0, 1.5f}, {5.5f, 0, 3.5f}, 50000)->error);
  EXPECT_TRUE(PathSeeker::FindPath(grid, {1.5f, 0, 1.5f}, {1.5f, 0, 9.5f}, 3)->error);
  EXPECT_FALSE(PathSeeker::FindPath(grid, {1.5f, 0, 1.5f}, {1.5f, 0, 9.5f}, 50000)->error);
}

TEST_F(NavigationTest, NoDiagonalSqueezesBetweenTwoBlockedCells) {
  NavGrid* grid = Grid(3, 3);
  grid->blocked.push_back({1.0f, 0.0f, 1.9f, 0.9f});  // cell (1, 0)
  grid->blocked.push_back({0.0f, 1.0f, 0.9f, 1.9f});  // cell (0, 1)
  // Cell (0, 0) touches (1, 1) only at a corner, and both cells beside that corner are blocked, so
  // there is no other way out of the start.
  EXPECT_TRUE(PathSeeker::FindPath(grid, {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f}, 50000)->error);
}

TEST_F(NavigationTest, SeekerAnswersOnALaterFrameAndANewStartReplacesThePendingOne) {
  auto* seeker = GameObject::Create("Agent")->AddComponent<PathSeeker>();
  Frame();
  int firstCalls = 0, secondCalls = 0;
  std::shared_ptr<Path> answer;
  seeker->StartPath({0, 0, 0}, {3, 0, 4}, [&](std::shared_ptr<Path>) { ++firstCalls; });
  // This second request comes before any Frame(), so it takes the place of the first, whose
  // callback is never run.
  seeker->StartPath({0, 0, 0}, {6, 0, 8}, [&](std::shared_ptr<Path> p) {
    ++secondCalls;
    answer = std::move(p);
  });
  EXPECT_EQ(secondCalls, 0);
  Frame();
  EXPECT_EQ(firstCalls, 0);
  ASSERT_EQ(secondCalls, 1);
  // No grid covers the points: the straight path.
  EXPECT_EQ(answer->vectorPath, (std::vector<Vector3>{{0, 0, 0}, {6, 0, 8}}));
  EXPECT_FALSE(answer->error);
  // Claims are tied to an owner: the count returns to 0 when the same seeker that claimed the path
  // releases it.
  answer->Claim(seeker);
  EXPECT_TRUE(answer->IsClaimedBy(seeker));
  answer->Release(seeker);
  EXPECT_EQ(answer->ClaimCount(), 0u);
}

TEST_F(NavigationTest, ControllerStepsTowardsItsTargetOnThePlaneAndNeverPast) {
  auto* controller = GameObject::Create("Agent")->AddComponent<AgentController>();
  // Seen from the origin the target is 5 away on the plane (3-4-5 triangle). Its height of 5 must
  // not lengthen that distance or show up in the step.
  controller->SetTarget({3, 5, 4}, 10.0f, 2.0f);
  const Vector3 d = controller->CalculateMovementDelta(0.5f);
  EXPECT_NEAR(d.magnitude(), 1.0f, 1e-5f);  // min(10, 2) x 0.5
  // The step of 1 points along (3, 4) / 5, which gives x = 0.6.
  EXPECT_NEAR(d.x, 0.6f, 1e-5f);
  EXPECT_EQ(d.y, 0.0f);
  // Ten seconds at speed 2 would cover 20, but the step is cut to the remaining 5. That it is
  // still 5 shows that the earlier call computed a step without moving the agent.
  EXPECT_NEAR(controller->CalculateMovementDelta(10.0f).magnitude(), 5.0f, 1e-5f);
}

TEST_F(NavigationTest, LineCircleFactor) {
  struct Case {
    Vector3 centre, p1, p2;
    float r, factor;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, 1.0f, 0.25f},   // leaves the circle a quarter along
      {{0, 0, 0}, {-2, 0, 0}, {2, 0, 0}, 1.0f, 0.75f},  // enters and leaves
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1.0f, 1.0f},    // a point
      {{0, 0, 5}, {0, 0, 0}, {4, 0, 0}, 1.0f, 0.0f},    // misses: the nearest approach
  };
  // The factor is a fraction of the way from p1 to p2. Where the segment crosses the circle twice
  // the exit counts: from x = -2 to 2 with radius 1 it leaves at x = 1, and (1 + 2) / 4 = 0.75.
  for (const Case& c : cases) EXPECT_NEAR(LineCircleIntersectionFactor(c.centre, c.p1, c.p2, c.r), c.factor, 1e-5f);
}
