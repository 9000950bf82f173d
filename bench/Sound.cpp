// The sound manager's hot paths: a request by number whose clip is already
// cached, through the queue pass to its channel; and the per-frame queue pass
// over 10 pending records, which must not allocate (spare records and
// channels are reused). Allocations are counted by the replaced operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/sound/SoundManager.h"

#include "CountingAllocator.h"

namespace {

Drovane::SoundManager* Setup() {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  Engine::Assets::ResetForTests();
  Drovane::SoundManager* manager = Drovane::SoundManager::Build(nullptr);
  manager->soundCoolTime = 0.0f;  // every request passes, so each iteration does the whole path
  manager->PlaySound(2003, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
  Engine::World::StepFrames(2, 1.0f / 64);  // the clip is cached now
  return manager;
}

void BM_CachedRequestToChannel(benchmark::State& state) {
  Drovane::SoundManager* manager = Setup();
  for (auto _ : state) {
    manager->PlaySound(2003, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
  }
  benchmark::DoNotOptimize(manager->PendingEffects());
  Engine::World::Reset();
}
BENCHMARK(BM_CachedRequestToChannel);

void BM_QueuePassTenPending(benchmark::State& state) {
  Drovane::SoundManager* manager = Setup();
  for (int i = 0; i < 10; ++i) manager->PlaySound(2003, Drovane::AssetCacheType::Overall, 1000.0f, 1.0f, false);
  long long before = gAllocations.load();
  for (auto _ : state) manager->ProcessQueue();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["pending"] = static_cast<double>(manager->PendingEffects());
  Engine::World::Reset();
}
BENCHMARK(BM_QueuePassTenPending);

}  // namespace

BENCHMARK_MAIN();
