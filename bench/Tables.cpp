/*
 * Measures table look-ups by id, localized strings, a full load of the sample data table and the
 * sorting of mount records. The look-up and sort benchmarks run on generated tables, which
 * function-local statics install on first use and later runs share. The load benchmark instead
 * reads real files through the asset catalog and is skipped when they are absent. Sorting also
 * depends on hero equipment placed in the shared server mirror, so that setup must come before the
 * first comparison.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "BenchTables.h"
#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/IShowOrderUtil.h"
#include "data/localization/Localization.h"
#include "data/localization/LocalizationManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

namespace {

constexpr int kRows = 10000;

// A root whose item, equipment and monster tables hold 10,000 rows each.
DataTable* BigRoot() {
  static DataTable* root = [] {
    Engine::Log::SetQuiet(true);
    json items = json::array(), equips = json::array(), monsters = json::array();
    for (int i = 0; i < kRows; ++i) {
      // Item ids run 1, 4, 7 up to 29998 and monster ids step by seven, so an id differs from its
      // row's position. The benchmarks must use the same formulas to hit a row.
      items.push_back({{"Id", i * 3 + 1}, {"Type", 25}});
      equips.push_back({{"Id", i}, {"UpgradeNeedCount_array", {1, 2}}});
      monsters.push_back({{"Id", i * 7}, {"Skill_array", json::array({1})}});
    }
    return bench::InstallTableRoot({{"ItemTable", items}, {"EquipmentTable", equips}, {"MonsterTable", monsters}});
  }();
  return root;
}

void BM_GetItemMixed(benchmark::State& state) {
  const ItemTable& items = *BigRoot()->itemTable;
  int i = 0;
  for (auto _ : state) {
    int n = i++ % kRows;
    // Alternates hits and misses: n = 4 asks for id 13, which exists, while n = 5 asks for
    // 1000005, far above the largest id.
    int id = (n & 1) ? 1000000 + n : n * 3 + 1;
    benchmark::DoNotOptimize(items.GetItem(id));
  }
}
BENCHMARK(BM_GetItemMixed);

void BM_GetEquipmentData(benchmark::State& state) {
  const EquipmentTable& t = *BigRoot()->equipmentTable;
  int i = 0;
  // Row ids equal the counter, so each look-up finds its row. Passing the address keeps the result
  // in use without copying the row.
  for (auto _ : state) benchmark::DoNotOptimize(&t.GetEquipmentData(i++ % kRows));
}
BENCHMARK(BM_GetEquipmentData);

void BM_GetMonsterData(benchmark::State& state) {
  const MonsterTable& t = *BigRoot()->monster;
  int i = 0;
  // The factor of seven matches the ids made in BigRoot; without it most requests would name a
  // monster that is not there.
  for (auto _ : state) benchmark::DoNotOptimize(&t.GetMonsterData((i++ % kRows) * 7));
}
BENCHMARK(BM_GetMonsterData);

// Sets the terms once per process. The second has two placeholders, one followed by a pair of
// Korean particles and one with a format of its own, so it costs more than a plain replacement.
void Sheet() {
  static bool done = [] {
    VantrelPuzzle::LocalizationManager::SetTerm("Common/Plain", "ko", "레벨");
    VantrelPuzzle::LocalizationManager::SetTerm("Common/Two", "ko", "{0}(이/가) {1:만2} 올랐습니다");
    return true;
  }();
  (void)done;
}

void BM_GetLocalStringPlain(benchmark::State& state) {
  Sheet();
  for (auto _ : state) benchmark::DoNotOptimize(VantrelPuzzle::Localization::GetLocalString("Common/Plain"));
}
BENCHMARK(BM_GetLocalStringPlain);

void BM_GetLocalStringTwoArgs(benchmark::State& state) {
  Sheet();
  for (auto _ : state)
    benchmark::DoNotOptimize(VantrelPuzzle::Localization::GetLocalString("Common/Two", "공격력", 1234));
}
BENCHMARK(BM_GetLocalStringTwoArgs);

void BM_LoadSampleDataTable(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  const char* env = std::getenv("VANTREL_ASSETS");
  // An unset and an empty variable both fall back to "assets", relative to the working directory.
  Engine::AssetCatalog::SetRoot(env && *env ? env : "assets");
  auto entry = Engine::AssetCatalog::Find("DataTable");
  if (!entry) {
    state.SkipWithError("no DataTable in the catalog (set VANTREL_ASSETS)");
    return;
  }
  std::string rootFile = entry->params.value("file", "");
  // Registers the root table's file under a second address as plain text, so that ReadCatalogText
  // can fetch it in the loop below.
  Engine::CatalogEntry e;
  e.address = "bench-root";
  e.type = Engine::AssetType::Text;
  e.file = rootFile;
  Engine::AssetCatalog::Register(e);
  for (auto _ : state) {
    // A new set per pass makes each load start from nothing. Reading the text is inside the loop
    // and counts towards the time.
    DataTableSet set;
    auto root = DataTable::ReadCatalogText("bench-root");
    set.LoadTables(root.text, root.fileName, &DataTable::ReadCatalogText);
    benchmark::DoNotOptimize(set.itemTable.get());
  }
}
BENCHMARK(BM_LoadSampleDataTable)->Unit(benchmark::kMillisecond);

// Display-order comparisons over 1,000 mirror records each; the rows are found
// through the tables' id maps inside every comparison.
DataTable* SortRoot() {
  static DataTable* root = [] {
    json equips = json::array(), mounts = json::array();
    // Small remainders force many ties: 1,000 mounts share only 4 * 5 = 20 pairs of rarity and
    // show order.
    for (int i = 0; i < 1000; ++i) {
      equips.push_back(
          {{"Id", i}, {"Rarity", 1 + i % 4}, {"HeroId", 1 + i % 2}, {"SlotType", 1 + i % 6}, {"ShowOrder", i % 7}});
      mounts.push_back({{"Id", i}, {"Rarity", 1 + i % 4}, {"ShowOrder", i % 5}});
    }
    DataTable* dt = bench::InstallTableRoot({{"EquipmentTable", equips}, {"MountTable", mounts}});
    auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
    // Puts a fresh, empty dictionary into the mirror, so the heroes hold just what is added here.
    auto& heroes = mirror->HeroDictionary.emplace();
    for (int i = 0; i < 1000; i += 3)
      heroes[1 + i % 2].EquipmentMap[static_cast<PellowBase::EquipmentSlotType>(1 + i % 6)] = i;
    heroes[2].MountMap[PellowBase::MountSlotType::Slot1] = 7;
    heroes[2].MountMap[PellowBase::MountSlotType::Slot2] = 70;
    return dt;
  }();
  return root;
}

std::vector<VantrelPuzzle::Network::ClientMountData> Records() {
  std::vector<VantrelPuzzle::Network::ClientMountData> out(1000);
  for (int i = 0; i < 1000; ++i) {
    // 389 shares no factor with 1000, so each id from 0 to 999 occurs once, in a scattered but
    // repeatable order: 0, 389, 778, 167.
    out[i].TableId = (i * 389) % 1000;
    out[i].Grade = i % 5;
  }
  return out;
}

template <class Less>
void SortRecords(benchmark::State& state, Less less) {
  SortRoot();
  auto records = Records();
  for (auto _ : state) {
    // Sorting works in place, so each pass needs its own unsorted copy; otherwise later passes
    // would sort sorted data. The copy is part of the time.
    auto copy = records;
    std::sort(copy.begin(), copy.end(), less);
    benchmark::DoNotOptimize(copy.data());
  }
}

void BM_SortForList(benchmark::State& state) {
  // The comparison returns a signed number, and std::sort needs a strict "less". Testing for below
  // zero makes equal records compare false both ways, as it requires.
  SortRecords(state, [](const auto& a, const auto& b) { return IShowOrderUtil::SortForList(a, b) < 0; });
}
BENCHMARK(BM_SortForList)->Unit(benchmark::kMicrosecond);

void BM_SortForEquip(benchmark::State& state) {
  SortRecords(state, [](const auto& a, const auto& b) { return IShowOrderUtil::SortForEquip(a, b) < 0; });
}
BENCHMARK(BM_SortForEquip)->Unit(benchmark::kMicrosecond);

void BM_SortMounts(benchmark::State& state) {
  SortRecords(state, [](const auto& a, const auto& b) { return IShowOrderUtil::Sort(a, b) < 0; });
}
BENCHMARK(BM_SortMounts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
