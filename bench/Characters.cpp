/*
 * Measures how long the player data mirror takes to absorb one changed equipment record while a
 * DotAlarmController exists. The tables, the controller and the mirror's contents are built once,
 * on the first call of Mirror, and shared by later entries. The timed loop then walks through the
 * piece ids in order, sending one record per pass.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BenchTables.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

namespace {

constexpr int kPieces = 2000;

// Heroes 1 and 2, 2,000 pieces spread over both heroes and the six slots, all
// collected; hero 1 wears one piece per slot. Every update then runs the
// bulk-equip check of both heroes and both collection checks.
VantrelPuzzle::Network::ServerDataContainer* Mirror() {
  // The library may enter a benchmark several times while it settles on an iteration count; the
  // static keeps the costly setup to the first entry.
  static VantrelPuzzle::Network::ServerDataContainer* mirror = [] {
    Engine::Log::SetQuiet(true);
    json equips = json::array();
    for (int i = 1; i <= kPieces; ++i)
      equips.push_back({{"Id", i},
                        {"HeroId", 1 + i % 2},
                        {"SlotType", 1 + i % 6},
                        {"Rarity", 1 + i % 4},
                        {"EquipmentSetGroupId", 1 + i % 10},
                        {"UpgradeNeedCount_array", {1, 2, 3, 4, 5}}});
    bench::InstallTableRoot({{"EquipmentTable", equips}, {"HeroTable", json::array({{{"Id", 1}}, {{"Id", 2}}})}});
    Engine::GameObject::Create("DotAlarmController")->AddComponent<VantrelPuzzle::Lobby::DotAlarmController>();

    auto* m = VantrelPuzzle::Network::ServerDataContainer::Instance();
    std::vector<PellowBase::EquipmentData> pieces(kPieces);
    for (int i = 0; i < kPieces; ++i) {
      // Table ids start at 1, so index 0 is piece 1, matching the ids 1 to 2,000 in the equipment
      // table.
      pieces[i].TableId = i + 1;
      pieces[i].Grade = i % 5;
      pieces[i].ReceivedReward = i % 3 == 0 ? 0 : 1;
    }
    m->_InitEquipmentDataList(pieces, 1);
    PellowBase::HeroData one, two;
    one.HeroTableId = 1;
    two.HeroTableId = 2;
    for (int s = 1; s <= 6; ++s) one.EquipmentMap[static_cast<PellowBase::EquipmentSlotType>(s)] = s;
    m->SetHeroList({one, two});
    return m;
  }();
  return mirror;
}

void BM_UpdateEquipmentData(benchmark::State& state) {
  auto* m = Mirror();
  PellowBase::EquipmentData d;
  int i = 0;
  for (auto _ : state) {
    // The increment happens here, so the two lines below see the new i: the first pass sends piece
    // 1 with amount 1 and grade 1. A full round later i is 2001, and piece 1 gets amount 0, since
    // 2,000 is not a multiple of 3.
    d.TableId = 1 + i++ % kPieces;
    d.Amount = i % 3;
    d.Grade = i % 5;
    m->UpdateEquipmentData(d, false);
  }
}
BENCHMARK(BM_UpdateEquipmentData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
