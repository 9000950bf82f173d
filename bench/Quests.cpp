// The quest windows' lists: the achievement rows rebuilt and sorted from the
// mirror (every row judged ready or not), and the main quest tree's look-up of
// a shown row by its running index over 200 chapters.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BenchTables.h"
#include "CountingAllocator.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"
#include "quest/UIAchievement.h"
#include "stage/StageTreeListDataMgr.h"

using nlohmann::json;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

constexpr int kAchievements = 500;
constexpr int kChapters = 200;

// 500 achievements over the five tabs, each on its own counted quest with a
// count of 10; the mirror holds every one, a third of them ready and some of
// those at their last step.
void MakeRoot() {
  static bool made = [] {
    Engine::Log::SetQuiet(true);
    json quests = json::array();
    json achievements = json::array();
    for (int i = 0; i < kAchievements; ++i) {
      quests.push_back({{"Id", 1000 + i},
                        {"QuestType", 4},
                        {"AchievementTab", 1 + i % 5},
                        {"QuestObjectType", 14},
                        {"CompleteCount", 10},
                        {"IsUse", 1},
                        {"ShowOrder", (i * 37) % 101}});
      achievements.push_back({{"Id", i + 1}, {"QuestTableId", 1000 + i}, {"IsUse", 1}});
    }
    bench::InstallTableRoot({{"QuestTable", quests}, {"AchievementTable", achievements}});
    std::vector<PellowBase::AchievementData> list;
    for (int i = 0; i < kAchievements; ++i) {
      PellowBase::AchievementData d;
      d.AcivementTableId = i + 1;
      d.QuestTableId = 1000 + i;
      d.Value = i % 3 == 0 ? 10 : i % 10;
      d.IsLastStep = i % 9 == 0;
      list.push_back(d);
    }
    ServerDataContainer::Instance()->UpdateAchievementList(list);
    return true;
  }();
  (void)made;
}

// Target: under 1 ms for the rebuild and sort.
void BM_AchievementRowsRebuild(benchmark::State& state) {
  MakeRoot();
  VantrelPuzzle::Quest::AchievementListDataMgr rows;
  for (auto _ : state) {
    rows.InitData();
    benchmark::DoNotOptimize(rows.GetItemCount());
  }
  if (rows.GetItemCount() != kAchievements) state.SkipWithError("not every achievement was listed");
  state.counters["rows"] = static_cast<double>(rows.GetItemCount());
}
BENCHMARK(BM_AchievementRowsRebuild)->Unit(benchmark::kMicrosecond);

// Target: under 1 µs a look-up once the tree is laid out. Chapters of 1 to 7
// steps, every fourth collapsed; the shown rows are visited in a stride, as a
// scrolled list asks for rows away from the last one found.
void BM_MainQuestTreeLookup(benchmark::State& state) {
  VantrelPuzzle::Stage::StageTreeListDataMgr tree;
  for (int i = 0; i < kChapters; ++i) tree.AddTreeItem(1 + i % 7, i % 4 != 0);
  const int32_t total = tree.GetTotalItemAndChildCount();
  tree.QueryTreeItemByTotalIndex(0);  // the first layout
  int32_t index = 0;
  long long allocs = 0, queries = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load();
    benchmark::DoNotOptimize(tree.QueryTreeItemByTotalIndex(index));
    allocs += gAllocations.load() - before;
    ++queries;
    index = (index + 97) % total;
  }
  state.counters["rows"] = static_cast<double>(total);
  state.counters["allocs/query"] = static_cast<double>(allocs) / static_cast<double>(queries);
}
BENCHMARK(BM_MainQuestTreeLookup);

}  // namespace

BENCHMARK_MAIN();
