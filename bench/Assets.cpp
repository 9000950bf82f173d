// A cached load through the asset manager: a hit is one map look-up and no
// call into the asset system. Allocations inside the manager are counted by
// the replaced global operator new (the caller's callback is built outside).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"

#include "CountingAllocator.h"

namespace {

void BM_CachedLoadAssetHit(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  Engine::Assets::ResetForTests();
  Engine::CatalogEntry entry;
  entry.address = "bench_text";
  entry.type = Engine::AssetType::Text;
  entry.text = "cached";
  Engine::AssetCatalog::Register(entry);

  auto* manager = Drovane::AddressablesManager::Instance();
  bool loaded = false;
  manager->LoadAsset<Engine::TextAsset>("bench_text", Drovane::AssetCacheType::OutGame,
                                        [&](std::shared_ptr<Engine::TextAsset>) { loaded = true; });
  for (int i = 0; i < 8 && !loaded; ++i) Engine::World::Step(1.0f / 64.0f);
  if (!loaded) {
    state.SkipWithError("the asset never loaded");
    return;
  }

  long long hits = 0;
  const std::function<void(std::shared_ptr<Engine::TextAsset>)> onHit = [&](std::shared_ptr<Engine::TextAsset>) {
    ++hits;
  };
  const long long before = gAllocations.load();
  for (auto _ : state) {
    // The callback is copied into the by-value parameter: that copy is the caller's.
    manager->LoadAsset<Engine::TextAsset>("bench_text", Drovane::AssetCacheType::OutGame, onHit);
  }
  const long long allocs = gAllocations.load() - before;
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["allocs_per_hit"] =
      state.iterations() ? static_cast<double>(allocs) / static_cast<double>(state.iterations()) : 0.0;
  Engine::World::Reset();
  Engine::Assets::ResetForTests();
  Engine::Log::SetQuiet(false);
}
BENCHMARK(BM_CachedLoadAssetHit);

}  // namespace

BENCHMARK_MAIN();
