// Pools and timers in their steady state: a spawn and despawn through a pool,
// and one frame with 1,000 running timers. Neither may allocate; allocations
// are counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "framework/core/MonoBehaviourPoolObject.h"
#include "framework/core/PoolManager.h"
#include "framework/core/TimerManager.h"

#include "CountingAllocator.h"

namespace {

class Spark : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(Drovane, Spark)
  ENGINE_COMPONENT(Spark)
};

// Fails the benchmark on a single allocation in the whole run, even where the average per
// operation would round to nothing. Zero rounds report 0 instead of dividing by zero.
void Report(benchmark::State& state, long long allocs, long long rounds, const char* what) {
  state.counters["allocs_per_op"] = rounds ? static_cast<double>(allocs) / static_cast<double>(rounds) : 0.0;
  if (allocs != 0) state.SkipWithError(what);
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  // Each entry starts from an empty world, so pools, objects and timers of an earlier run take no
  // part in this one.
  Engine::World::Reset();
  auto* proto = Engine::GameObject::Create("Spark")->AddComponent<Spark>();
  Drovane::BasePool* pool = Drovane::PoolManager::Instance()->RegistPool(proto, "bench", 8, 4);
  // Warm up: every copy has been out and back once.
  std::vector<Drovane::IPoolObject*> out;
  out.reserve(8);
  // All eight are taken before one is given back; spawning and despawning one at a time could keep
  // handing out the same copy and leave the others unused.
  for (int i = 0; i < 8; ++i) out.push_back(pool->Spawn());
  for (auto* o : out) pool->Despawn(o);

  // Read only after the warm-up, so allocations made while filling the pool are not charged to the
  // loop.
  long long before = gAllocations.load();
  long long rounds = 0;
  for (auto _ : state) {
    Drovane::IPoolObject* copy = pool->Spawn();
    benchmark::DoNotOptimize(copy);
    pool->Despawn(copy);
    ++rounds;
  }
  Report(state, gAllocations.load() - before, rounds, "pool spawn and despawn allocated");
  Engine::World::Reset();
}
BENCHMARK(BM_PoolSpawnDespawn);

void BM_ThousandTimersFrame(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  Drovane::TimerManager* timers = Drovane::TimerManager::Instance();
  // A static can be used by the lambdas below without a capture, so the callbacks carry no state
  // of their own.
  static long long ticks = 0;
  for (int i = 0; i < 500; ++i)
    timers->Spawn(
        1e9, [] { ++ticks; }, [](Drovane::BaseTimer*) {});
  for (int i = 0; i < 500; ++i) timers->SpawnTickUpdater(0.25f, [] { ++ticks; });
  // Four steps advance the world by only 4/64 = 0.0625, short of the 0.25 given to the tick
  // updaters, which equals sixteen steps.
  for (int i = 0; i < 4; ++i) Engine::World::Step(1.0f / 64.0f);

  long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    Engine::World::Step(1.0f / 64.0f);
    ++frames;
  }
  Report(state, gAllocations.load() - before, frames, "a frame with 1,000 timers allocated");
  // Reported so that a reader can see how many timers were still running at the end; a low number
  // would make the frame time look better than it is.
  state.counters["active_timers"] = static_cast<double>(timers->ActiveCount());
  Engine::World::Reset();
}
BENCHMARK(BM_ThousandTimersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
