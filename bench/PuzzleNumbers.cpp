// The battle's flying numbers: a frame that releases a hit, a critical and a
// heal, and an idle frame with every widget back in its pool. Heap
// allocations per iteration are counted by CountingAllocator.h.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "PellowEnums.h"
#include "battle/ui/PuzzleUIManager.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/core/Log.h"

using VantrelPuzzle::PuzzleFlyCombo;
using VantrelPuzzle::PuzzleFlyDamage;
using VantrelPuzzle::Puzzle::PuzzleUIManager;
using Element = PellowBase::CharacterElementType;

namespace {

constexpr float kFrame = 1.0f / 64.0f;

// Builds the number widgets and their manager in a freshly reset world. The defer object lives
// until the function returns, so it ends only after the manager's canvas, widget and icon fields
// have been filled. One icon serves both Fire and ALL, the two elements the damage benchmark
// passes in.
PuzzleUIManager* Screen() {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  Engine::DeferAwake defer;
  Engine::GameObject* upper = Engine::GameObject::CreateUI("Upper");
  Engine::GameObject* damage = PuzzleFlyDamage::Build();
  damage->transform()->SetParent(upper->transform(), false);
  auto* manager = Engine::GameObject::Create("PuzzleUI")->AddComponent<PuzzleUIManager>();
  manager->upperCanvasRoot = static_cast<Engine::RectTransform*>(upper->transform());
  manager->puzzleFlyDamage = damage->GetComponent<PuzzleFlyDamage>();
  manager->puzzleFlyCombo = PuzzleFlyCombo::Build(5)->GetComponent<PuzzleFlyCombo>();
  const auto icon = Engine::Sprite::Create("icon", {0, 0, 10, 10});
  manager->elementIconDic[Element::Fire] = icon;
  manager->elementIconDic[Element::ALL] = icon;
  return manager;
}

// Averages the count over the iterations; zero calls give 0.0 instead of a division by zero.
void Report(benchmark::State& state, long long allocs, long long calls) {
  state.counters["allocs_per_iteration"] = calls ? static_cast<double>(allocs) / static_cast<double>(calls) : 0.0;
}

// The allocation count covers the three ShowDamage calls and the one frame after them. There is no
// warm-up round, so whatever the first release allocates is averaged in with the later ones.
void BM_ReleaseThreeNumbers(benchmark::State& state) {
  PuzzleUIManager* manager = Screen();
  long long allocs = 0, calls = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load();
    manager->ShowDamage({10, 20}, PuzzleUIManager::DamageType::Hit, "1,234", Element::Fire);
    manager->ShowDamage({10, 20}, PuzzleUIManager::DamageType::Critical, "12K", Element::Fire);
    manager->ShowDamage({-5, 0}, PuzzleUIManager::DamageType::Heal, "300", Element::ALL);
    Engine::World::Step(kFrame);
    allocs += gAllocations.load() - before;
    // The count is read before the pause, so these 100 frames, about 1.56 seconds at 1/64 each,
    // enter neither the time nor the allocations.
    state.PauseTiming();
    Engine::World::StepFrames(100, kFrame);  // every number back in its pool
    state.ResumeTiming();
    ++calls;
  }
  Report(state, allocs, calls);
  Engine::World::Reset();
}
BENCHMARK(BM_ReleaseThreeNumbers)->Unit(benchmark::kMicrosecond);

// Two frames run before the first reading, which keeps start-up work out of the count. The loop
// releases no number, so one difference taken over the whole run is enough.
void BM_IdleFrame(benchmark::State& state) {
  Screen();
  Engine::World::StepFrames(2, kFrame);
  long long before = gAllocations.load(), calls = 0;
  for (auto _ : state) {
    Engine::World::Step(kFrame);
    ++calls;
  }
  Report(state, gAllocations.load() - before, calls);
  Engine::World::Reset();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
