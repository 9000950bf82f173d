/*
 * Times a path search across a randomly blocked grid and a world frame in which a hundred agents
 * walk fixed loops. Both benchmarks reset the world at their start and end and draw from a seeded
 * generator, so each builds its own scene from a known state. The grid is accepted only after a
 * trial search has crossed it, and the agents get ready-made paths, which keeps searching out of
 * the walking figure. Counters beside the times show how long the path was and how many agents
 * were still walking.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/AgentController.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/PathSeeker.h"
#include "framework/core/Waypoints.h"
#include "ranch/world/AgentGroundBase.h"
#include "ranch/world/RanchAgentBase.h"

using Engine::GameObject;
using Engine::Vector3;
using namespace VantrelPuzzle::Ranch;

namespace {

// A 128 x 128 grid with a quarter of its cells blocked at random, the two
// far corners free and joined by some route.
Engine::NavGrid* BlockedGrid() {
  auto* grid = GameObject::Create("Grid")->AddComponent<Engine::NavGrid>();
  grid->columns = 128;
  grid->rows = 128;
  grid->cellSize = 1.0f;
  // Seeds are tried upwards from 1 and the first whose grid can be crossed is kept. The blocked
  // list is emptied for each try, so cells of a rejected grid don't carry over.
  for (int seed = 1;; ++seed) {
    Engine::Random::InitState(seed);
    grid->blocked.clear();
    for (int r = 0; r < 128; ++r)
      for (int c = 0; c < 128; ++c) {
        // Leaves the 2 x 2 cells at each end free, columns and rows 0 to 1 and 126 to 127, so the
        // start and goal points never lie in a blocked cell.
        if ((r < 2 && c < 2) || (r > 125 && c > 125)) continue;
        if (Engine::Random::value() < 0.25f)
          grid->blocked.push_back({static_cast<float>(c), static_cast<float>(r), c + 1.0f, r + 1.0f});
      }
    // The two points are the centres of cells (0, 0) and (127, 127), the same pair the benchmark
    // searches between.
    if (!Engine::PathSeeker::FindPath(grid, {0.5f, 0, 0.5f}, {127.5f, 0, 127.5f}, 1 << 20)->error) return grid;
  }
}

void BM_GridPathCornerToCorner(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  Engine::NavGrid* grid = BlockedGrid();
  size_t corners = 0;
  for (auto _ : state) {
    auto path = Engine::PathSeeker::FindPath(grid, {0.5f, 0, 0.5f}, {127.5f, 0, 127.5f}, 50000);
    // Overwritten on each pass, so the counter shows the last path's length and not a sum.
    corners = path->vectorPath.size();
    benchmark::DoNotOptimize(path);
  }
  state.counters["corners"] = static_cast<double>(corners);
  state.counters["blocked"] = static_cast<double>(grid->blocked.size());
  Engine::World::Reset();
}
BENCHMARK(BM_GridPathCornerToCorner)->Unit(benchmark::kMicrosecond);

// A mount that keeps the path it is given: no timed re-search.
class LoopingMount : public RanchMountAgent {
 public:
  LoopingMount() {
    _repathRate = 1e9f;
    _nextRepath = 1e9f;
  }
};

// Builds 200 laps of a 16 by 16 square around the centre, 800 points in all. A lap is 64 units
// long, so at a speed of 2 it takes 32 seconds, far more than the 2 seconds between two hand-outs.
std::shared_ptr<Engine::Path> LoopPath(Vector3 centre) {
  auto path = std::make_shared<Engine::Path>();
  path->startPoint = centre;
  for (int lap = 0; lap < 200; ++lap)
    for (Vector3 corner : {Vector3{-8, 0, -8}, Vector3{8, 0, -8}, Vector3{8, 0, 8}, Vector3{-8, 0, 8}})
      path->vectorPath.push_back(centre + corner);
  return path;
}

// One frame of 100 mounts walking their paths, five grounds of 20 keeping
// them apart.
void BM_HundredWalkingAgentsFrame(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  Engine::Random::InitState(7);
  std::vector<LoopingMount*> agents;
  std::vector<Vector3> centres;
  for (int g = 0; g < 5; ++g) {
    // Centres lie 40 apart and each ground reaches 10 to either side, which leaves a gap of 20
    // between neighbours. The walked square reaches 8, so it stays 2 inside the edge.
    const Vector3 centre{g * 40.0f, 0, 0};
    GameObject* groundObject = GameObject::Create("Ground");
    groundObject->transform()->SetPosition(centre);
    auto* corners = groundObject->AddComponent<Drovane::Waypoints>();
    corners->points = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    auto* ground = groundObject->AddComponent<NavGround>();
    ground->wps = corners;
    ground->OnEnable();
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GameObject::Create("Mount");
      go->AddComponent<Engine::PathSeeker>();
      go->AddComponent<Engine::AgentController>();
      auto* agent = go->AddComponent<LoopingMount>();
      agent->randomSpeed = false;
      agent->maxSpeed = 2.0f;
      // Places the mounts in 5 columns and 4 rows, 0.4 apart, from the loop's first corner: i = 7
      // is column 2, row 1, offset (-7.2, 0, -7.6).
      go->transform()->SetPosition(centre + Vector3{(i % 5) * 0.4f - 8.0f, 0, (i / 5) * 0.4f - 8.0f});
      agent->InitGround(ground);
      ground->AddAgent(agent);
      agents.push_back(agent);
      centres.push_back(centre);
    }
  }
  // Agents and centres are filled in step, so index i pairs a mount with its own ground. Each
  // mount gets a separate path object.
  auto walk = [&] {
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->OnPathComplete(LoopPath(centres[i]));
  };
  walk();
  int frames = 0;
  for (auto _ : state) {
    Engine::World::StepFrames(1, 1.0f / 60.0f);
    if (++frames % 120 == 0) {
      // Standing actions chosen meanwhile end the walk: hand out the paths again.
      state.PauseTiming();
      walk();
      state.ResumeTiming();
    }
  }
  // Counts the mounts not stopped after the last frame; a figure well under 100 means the frames
  // held less walking than intended.
  int walking = 0;
  for (LoopingMount* agent : agents) walking += agent->moveStop() ? 0 : 1;
  state.counters["walking"] = walking;
  Engine::World::Reset();
}
BENCHMARK(BM_HundredWalkingAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
