// The hero screens' lists: the collection filter that cuts 2,000 rows into
// rows of four, the change pop-up's candidate build and sort over 2,000 owned
// pieces, and the mount grid's sorts over 1,000 mounts.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BenchTables.h"
#include "CountingAllocator.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "hero/ChangeEquipItemPop.h"
#include "hero/CharacterListItemDataMgr.h"
#include "hero/collection/CollectionDataPresenter.h"
#include "network/state/ServerDataContainer.h"

using nlohmann::json;
using VantrelPuzzle::Collection::CollectionDataPresenter;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

constexpr int kRows = 2000;
constexpr int kMounts = 1000;

// 2,000 shown pieces over four rarities, six slots and two heroes; every
// third is owned. Hero 2's hair pieces are all owned, for the pop-up.
void MakeRoot() {
  // All three benchmarks call this, but the tables and the mirror are filled only once per
  // process.
  static bool made = [] {
    Engine::Log::SetQuiet(true);
    json rows = json::array();
    for (int i = 0; i < kRows; ++i) {
      // Weights the rows towards slot 1: of each twelve, i = 0 to 5 take it directly and i = 6
      // gives 1 + 0, so seven rows land there. The other five, i = 7 to 11, go to slots 2 to 6.
      const int slot = i % 12 < 6 ? 1 : 1 + i % 6;
      // ShowOrder runs against the ids, from 2,000 for the first row down to 1 for the last, so a
      // sort on it cannot simply keep the table's order. HeroId changes after each run of seven
      // rows.
      rows.push_back({{"Id", i + 1},
                      {"Rarity", 1 + i % 4},
                      {"SlotType", slot},
                      {"HeroId", 1 + (i / 7) % 2},
                      {"IsShow", 1},
                      {"ShowOrder", kRows - i},
                      {"UpgradeNeedCount_array", json::array({1, 2, 3, 4, 5})}});
    }
    json mounts = json::array();
    // ElementType takes the single-bit values 1, 2, 4, 8 and 16 in turn. ShowOrder repeats after
    // 37 mounts, so many of them share a value.
    for (int i = 0; i < kMounts; ++i)
      mounts.push_back({{"Id", i + 1}, {"Rarity", 1 + i % 4}, {"ElementType", 1 << (i % 5)}, {"ShowOrder", i % 37}});
    bench::InstallTableRoot({{"EquipmentTable", rows}, {"MountTable", mounts}});
    ServerDataContainer* mirror = ServerDataContainer::Instance();
    // Gives each of the 2,000 table ids a record with amount 1 and a grade from 0 to 5. The tables
    // are already installed at this point.
    for (int i = 0; i < kRows; ++i) {
      PellowBase::EquipmentData d;
      d.TableId = i + 1;
      d.Grade = i % 6;
      d.Amount = 1;
      mirror->UpdateEquipmentData(d, false);
    }
    // InitEquipPop is told only the slot, so the hero is chosen here, ahead of it, through the
    // stored preference.
    Engine::PlayerPrefs::SetInt(VantrelPuzzle::Lobby::DefsValue::LastSelectHeroId, 2);
    return true;
  }();
  (void)made;
}

void BM_ApplyEquipmentFilter(benchmark::State& state) {
  MakeRoot();
  CollectionDataPresenter& presenter = CollectionDataPresenter::Instance();
  presenter.InitEquipment();
  // One untimed call with the same arguments lets the lists grow to their size first, so the count
  // below shows the cost of a repeated filter and not of the first one.
  presenter.ApplyEquipmentFilter(PellowBase::EquipmentSlotType::Hair, -1, 4);
  const long long before = gAllocations.load();
  for (auto _ : state) {
    presenter.ApplyEquipmentFilter(PellowBase::EquipmentSlotType::Hair, -1, 4);
    benchmark::DoNotOptimize(presenter.ViewItems().data());
  }
  state.counters["allocs/iter"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["rows"] = static_cast<double>(presenter.ViewItems().size());
}
BENCHMARK(BM_ApplyEquipmentFilter)->Unit(benchmark::kMillisecond);

void BM_InitEquipPop(benchmark::State& state) {
  MakeRoot();
  // The pop-up is made once and reused, so only rebuilding its candidate list is timed, not
  // creating the object.
  auto* go = Engine::GameObject::CreateUI("ChangeEquipItemPop");
  auto* pop = static_cast<VantrelPuzzle::Hero::ChangeEquipItemPop*>(
      VantrelPuzzle::Hero::ChangeEquipItemPop::Make(go, json::object()));
  for (auto _ : state) {
    pop->InitEquipPop(PellowBase::EquipmentSlotType::Hair);
    benchmark::DoNotOptimize(pop->ShownCandidates().data());
  }
  state.counters["candidates"] = static_cast<double>(pop->ShownCandidates().size());
}
BENCHMARK(BM_InitEquipPop)->Unit(benchmark::kMillisecond);

// 1,000 owned mounts by level, then by grade, both directions in turn.
void BM_SortViewItems(benchmark::State& state) {
  MakeRoot();
  // Init receives a pointer to this vector, so it is declared before mgr and is therefore
  // destroyed after it.
  std::vector<PellowBase::MountData> records(kMounts);
  for (int i = 0; i < kMounts; ++i) {
    records[static_cast<size_t>(i)].Id = 5000 + i;
    records[static_cast<size_t>(i)].TableId = i + 1;
    // 7 and 60 share no factor, so 60 mounts in a row get 60 different levels in mixed order: 1,
    // 8, 15 and so on. With 1,000 mounts, each level occurs 16 or 17 times, which makes the sort
    // deal with ties.
    records[static_cast<size_t>(i)].Level = 1 + (i * 7) % 60;
    records[static_cast<size_t>(i)].Grade = i % 6;
  }
  VantrelPuzzle::Hero::CharacterListItemDataMgr mgr;
  mgr.Init(&records, 0);
  mgr.SetFilterInfo(VantrelPuzzle::Network::C_CharacterType::Mount, PellowBase::CharacterElementType::ALL);
  bool ascending = false;
  mgr.SortViewItems(true, false, ascending);
  const long long before = gAllocations.load();
  for (auto _ : state) {
    ascending = !ascending;
    // The first pass calls with (false, true, true), the next with (true, false, false). Key and
    // direction change together each time, so no pass is handed a list already in the order it
    // asks for.
    mgr.SortViewItems(!ascending, ascending, ascending);
    benchmark::DoNotOptimize(mgr.ViewItems.data());
  }
  state.counters["allocs/iter"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SortViewItems)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
