// The board's refill path draws a weighted block type per cell: one draw over
// six weighted items must stay cheap and allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "CountingAllocator.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/RandomRatio.h"

namespace {

using VantrelPuzzle::Puzzle::RandomRatio;

// The smallest item type used with RandomRatio here: it exposes its weight through a const
// Ratio().
struct Weighted {
  float weight = 0.0f;
  float Ratio() const { return weight; }
};

void BM_RandomRatioSelectSixItems(benchmark::State& state) {
  VantrelPuzzle::Puzzle::SeededRandom random(7);
  // The weights add up to 100, so each reads as a percentage, and one of them is zero. The fixed
  // seed of 7 keeps the random source the same from run to run.
  std::vector<Weighted> items{{10}, {25}, {0}, {40}, {15}, {10}};
  // Read after the vector is filled, so the vector's own heap use stays out of the count.
  const long long before = gAllocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(&RandomRatio::Select(items, random));
  // kAvgIterations divides the total by the number of iterations: 2000 allocations over 1000
  // iterations would show as 2.
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RandomRatioSelectSixItems);

void BM_RandomRatioEnumerableSelectSixItems(benchmark::State& state) {
  VantrelPuzzle::Puzzle::SeededRandom random(7);
  // A plain array this time, so the items need no heap.
  Weighted items[] = {{10}, {25}, {0}, {40}, {15}, {10}};
  const long long before = gAllocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(RandomRatio::EnumerableSelect(items, random));
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RandomRatioEnumerableSelectSixItems);

}  // namespace

BENCHMARK_MAIN();
