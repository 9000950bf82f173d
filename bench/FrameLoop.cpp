// One frame of the loop with 10,000 components that do nothing and 1,000
// routines that wait frame after frame. The steady state must not allocate:
// allocations are counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/GameObject.h"
#include "engine/World.h"

#include "CountingAllocator.h"

namespace {

class Idle : public Engine::Component {};

class Waiter : public Engine::Component {
 public:
  static Engine::Routine Loop() {
    for (;;) co_yield nullptr;
  }
};

void BM_FrameLoop(benchmark::State& state) {
  Engine::World::Reset();
  for (int i = 0; i < 100; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("idle");
    for (int j = 0; j < 100; ++j) go->AddComponent<Idle>();
  }
  Engine::GameObject* host = Engine::GameObject::Create("routines");
  auto* w = host->AddComponent<Waiter>();
  for (int i = 0; i < 1000; ++i) w->StartCoroutine(Waiter::Loop());
  // Warm up: Start runs, lists reach their size.
  for (int i = 0; i < 4; ++i) Engine::World::Step(1.0f / 64.0f);

  long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    Engine::World::Step(1.0f / 64.0f);
    ++frames;
  }
  long long allocs = gAllocations.load() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
  if (allocs != 0) state.SkipWithError("the steady-state frame allocated");
  Engine::World::Reset();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
