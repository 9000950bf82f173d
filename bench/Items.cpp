/*
 * Measures refreshing the item totals of all types at once, with 5,000 held items and a listener
 * on each of five types. The item table is installed first and once, then the mirror is filled
 * with one record per table row. The listeners read their type's count back from the mirror, so
 * the measured time covers both the refresh and those reads.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BenchTables.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using VantrelPuzzle::Network::CallbackId;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

constexpr int kItems = 5000;
constexpr PellowBase::ItemType kTypes[] = {PellowBase::ItemType::Material, PellowBase::ItemType::Box,
                                           PellowBase::ItemType::ExpBook, PellowBase::ItemType::Food,
                                           PellowBase::ItemType::TimeReduce};

// A root whose item table holds every held id, the other tables their smallest valid files.
void MakeRoot() {
  static bool made = [] {
    Engine::Log::SetQuiet(true);
    json items = json::array();
    // Types are dealt out in turn, so each of the five gets 1,000 items: 100000 is a Material,
    // 100001 a Box, and 100005 a Material again.
    for (int i = 0; i < kItems; ++i)
      items.push_back({{"Id", 100000 + i}, {"Type", static_cast<int>(kTypes[i % std::size(kTypes)])}});
    bench::InstallTableRoot({{"ItemTable", items}});
    return true;
  }();
  (void)made;
}

// 5 000 held items over five types, one subscriber per type reading its total.
void BM_UpdateItemForTypeAll(benchmark::State& state) {
  MakeRoot();
  ServerDataContainer* mirror = ServerDataContainer::Instance();
  for (int i = 0; i < kItems; ++i) {
    PellowBase::Item item;
    // Must follow the same numbering as the item table, where the type of each id is given.
    item.TableId = 100000 + i;
    // Amounts run from 0 to 16, so zero amounts occur among the held items too.
    item.Amount = i % 17;
    mirror->UpdateItem(item);
  }
  int64_t seen = 0;
  const CallbackId who = CallbackId::Make();
  for (auto type : kTypes)
    mirror->RegistItemUpdateCallback(type, who, [&, type] { seen += mirror->GetItemCount(type); });
  for (auto _ : state) {
    mirror->UpdateItemForTypeAll();
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_UpdateItemForTypeAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
