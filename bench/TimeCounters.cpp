// 200 countdown labels running at once (the shop, mail, quest and event
// screens each show a few): the cost of one frame and its allocations.
#include <benchmark/benchmark.h>

#include <vector>

#include "CountingAllocator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "gameui/presentation/UITimeCounterComponent.h"

namespace {

void BM_TwoHundredTimeCountersFrame(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  static long long reports = 0;
  const Engine::DateTime end = Engine::DateTime::UtcNow().AddSeconds(3600 * 30);
  for (int i = 0; i < 200; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("Counter");
    auto* counter = go->AddComponent<VantrelPuzzle::UITimeCounterComponent>();
    counter->timeText = go->AddComponent<Engine::Text>();
    counter->SetData(end, [](float) { ++reports; }, [](bool) {});
  }
  // Warm up: every label has been drawn and every routine has waited once.
  for (int i = 0; i < 8; ++i) Engine::World::Step(1.0f / 60.0f);

  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    Engine::World::Step(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
  state.counters["reports"] = static_cast<double>(reports);
  Engine::World::Reset();
  Engine::Log::SetQuiet(false);
}
BENCHMARK(BM_TwoHundredTimeCountersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
