// The stage page's hot paths: the stage list rebuilt over 500 stages and
// their records (within 1 ms), and the fixed-step check of the map in view
// over three shown maps (within 2 us, no allocation).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchTables.h"
#include "CountingAllocator.h"
#include "PellowRecords.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "network/state/ServerDataContainer.h"
#include "root/GameSceneSetup.h"
#include "stage/StageListDataMgr.h"
#include "stage/UIStagePage.h"

using nlohmann::json;
using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Stage::StageListDataMgr;
using VantrelPuzzle::Stage::UIStagePage;

namespace {

constexpr int kStages = 500;
constexpr int kCleared = 300;
// One map for each ten stages. The division is exact for 500; keep kStages a multiple of ten, or
// the last stages would have no map row.
constexpr int kMaps = kStages / 10;
constexpr float kFrame = 1.0f / 64.0f;

// 500 stages of 50 chapters, each opened by the one before; the first 300
// cleared, every third of them with three stars. 50 maps of ten slots.
void MakeWorld() {
  // The static's initialiser runs once per process, so both benchmarks can call this function
  // without appending the cleared records to the mirror a second time.
  static bool made = [] {
    Engine::Log::SetQuiet(true);
    // mkdtemp replaces the trailing X characters in place, hence the mutable string. Preferences
    // then live in a new folder, so the settings already on the machine neither affect the run nor
    // get overwritten.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-stage-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    Engine::PlayerPrefs::SetStoragePath((std::filesystem::path(pattern) / "settings.json").string());
    json stages = json::array();
    for (int id = 1; id <= kStages; ++id) {
      // Integer division groups the ids by ten: 1 to 10 fall in chapter 1, and 11 starts chapter
      // 2. The tenth stage of a chapter gets type 2, the others type 1.
      json row = {{"Id", id},
                  {"AreaId", (id - 1) / 10 + 1},
                  {"ChapterId", (id - 1) / 10 + 1},
                  {"StageType", id % 10 == 0 ? 2 : 1},
                  {"StageMonsterId", 1}};
      // Stage 1 has no predecessor and therefore no condition arrays. Stage 2 is the first with
      // them, holding type 2 and value 1.
      if (id > 1) {
        row["StageUnlockConditionType_Array"] = {2};
        row["StageUnlockConditionValue_Array"] = {id - 1};
      }
      stages.push_back(row);
    }
    json maps = json::array();
    for (int id = 1; id <= kMaps; ++id) {
      // Map 1 names stage 0, which is no row of the stage table; map 2 names stage 10, the last
      // one of the chapter before it. MiniSlotCountStr holds nine numbers, one for each gap
      // between ten slots.
      json row = {{"Id", id},
                  {"UnlockStageId", (id - 1) * 10},
                  {"StageSlotCount", 10},
                  {"MiniSlotCountStr", "2;2;1;2;1;2;1;2;1"}};
      // Slots zigzag upwards: odd ones at x -100, even ones at x 100, with 190 between neighbours
      // in y. Slot 1 becomes "-100;-860" and slot 10 "100;850".
      for (int s = 1; s <= 10; ++s)
        row["Slot" + std::to_string(s) + "_Pos"] =
            std::to_string(s % 2 ? -100 : 100) + ";" + std::to_string(-860 + (s - 1) * 190);
      maps.push_back(row);
    }
    json rewards = json::array();
    // Reward ids stay unique because i is below ten: map 7 yields 71, 72 and 73, for 10, 20 and 30
    // stars.
    for (int map = 1; map <= kMaps; ++map)
      for (int i = 1; i <= 3; ++i)
        rewards.push_back({{"Id", map * 10 + i}, {"AreaId", map}, {"StarCountValue", i * 10}});
    bench::InstallTableRoot({{"StageTable", stages}, {"StageMapTable", maps}, {"AreaRewardTable", rewards}});
    ServerDataContainer* mirror = ServerDataContainer::Instance();
    for (int id = 1; id <= kCleared; ++id) {
      PellowBase::StageData record;
      record.StageId = id;
      record.StageClearCount = 1;
      record.StageClearValueList = id % 3 == 0 ? std::vector<uint8_t>{1, 1, 1} : std::vector<uint8_t>{1, 0, 1};
      mirror->StageDataList.push_back(record);
    }
    return true;
  }();
  (void)made;
}

void BM_StageListRebuild(benchmark::State& state) {
  MakeWorld();
  StageListDataMgr mgr;
  for (auto _ : state) {
    // The same manager is initialised again in each pass, so after the first one the time includes
    // replacing a list that is already filled.
    mgr.Init();
    benchmark::DoNotOptimize(mgr.GetItemCount());
  }
  state.counters["chapters"] = static_cast<double>(mgr.GetItemCount());
  state.counters["lastClear"] = static_cast<double>(mgr.LastClearStageId());
}
BENCHMARK(BM_StageListRebuild)->Unit(benchmark::kMillisecond);

// Counts the items that currently have a view, since the look-up gives null for the rest. It walks
// the whole list, so call it outside the timed loop.
int ShownCount(const Engine::LoopGridView& list) {
  int n = 0;
  for (int i = 0; i < list.ItemTotalCount(); ++i) n += list.GetShownItemByItemIndex(i) != nullptr;
  return n;
}

void BM_StageMapInView(benchmark::State& state) {
  MakeWorld();
  Drovane::GameSceneSetup::RegisterAll();
  Drovane::UICanvasTemplate::Build({});
  Drovane::SoundManager::CreateInstance();
  Drovane::UIManager::Instance()->Show<UIStagePage>();
  Engine::World::StepFrames(1, kFrame);
  // The result can be null or empty, and both end as a null page, which skips the benchmark with
  // an error.
  auto all = Drovane::UIManager::Instance()->GetUIAll<UIStagePage>();
  UIStagePage* page = all && !all->empty() ? all->back() : nullptr;
  if (!page) {
    state.SkipWithError("the stage page did not open");
    return;
  }
  page->InitPage();
  Engine::World::StepFrames(10, kFrame);
  Engine::LoopGridView& list = *page->stageMapListScroll;
  Engine::RectTransform* view = page->stageMapScrollRect->gameObject()->rectTransform();
  const Engine::Vector2 pageSize = view->sizeDelta();
  // A viewport of a page and a half, moved until three maps show and one
  // fifth slot stays in view, so every step finds the map it already shows.
  view->SetSizeDelta({pageSize.x, pageSize.y * 1.5f});
  bool settled = false;
  // Tries offsets of 0.1 to 0.9 page around map 25. After each move the first FixedUpdate may
  // switch to another map; the second must then allocate nothing while three maps are shown, and
  // only that position is accepted.
  for (int tenth = 1; tenth < 10 && !settled; ++tenth) {
    list.MovePanelToItemIndex(kMaps / 2, pageSize.y * static_cast<float>(tenth) / 10.0f);
    Engine::World::StepFrames(1, kFrame);
    page->FixedUpdate();
    const long long before = gAllocations.load();
    page->FixedUpdate();
    settled = ShownCount(list) == 3 && gAllocations.load() == before;
  }
  if (!settled) {
    state.SkipWithError("no position shows three maps with one settled in view");
    return;
  }
  const long long before = gAllocations.load();
  for (auto _ : state) page->FixedUpdate();
  // The setup's allocations are excluded because the counter was read just before the loop. The
  // shown count beside it lets a reader confirm that three maps were still up at the end.
  state.counters["allocs/iter"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["shown"] = static_cast<double>(ShownCount(list));
}
BENCHMARK(BM_StageMapInView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
