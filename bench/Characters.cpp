#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "lobby/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

namespace {

constexpr int kPieces = 2000;

// Heroes 1 and 2, 2,000 pieces spread over both heroes and the six slots, all
// collected; hero 1 wears one piece per slot. Every update then runs the
// bulk-equip check of both heroes and both collection checks.
VantrelPuzzle::Network::ServerDataContainer* Mirror() {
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
    DataTableSet set;
    json root;
    for (auto& e : DataTableSet::Tables()) root[std::string(e.field)] = std::string(e.tableClass);
    set.LoadTables(root.dump(), "DataTable.json", [&](const std::string& address) -> DataTableSet::TableText {
      if (address == "EquipmentTable") return {address, json{{"datas", equips}}.dump()};
      if (address == "HeroTable") return {address, json{{"datas", {{{"Id", 1}}, {{"Id", 2}}}}}.dump()};
      json j;
      for (auto& e : DataTableSet::Tables()) {
        if (e.tableClass != address) continue;
        std::string cls(e.tableClass);
        if (cls == "BattleConfigTable")
          for (auto k : BattleConfigTable::RequiredKeys()) j["keyValues"][EnumName(k)] = 1.0;
        else if (cls == "SearchConfigTable")
          for (auto k : SearchConfigTable::RequiredKeys()) j["keyValues"][EnumName(k)] = 1;
        else if (cls == "CommonConfigTable")
          for (auto k : CommonConfigTable::RequiredKeys()) j["keyValues"][EnumName(k)] = 1;
        else if (cls == "HeroLevelTable")
          j["datas"] = json::array({{{"Id", 1}, {"Level", 1}}});
        else if (cls == "StageTable")
          j["datas"] = json::array({{{"Id", 1}, {"AreaId", 1}, {"ChapterId", 1}}});
        else if (e.member != "keyValues" && e.member != "dictionary" && e.member != "typeDictionary")
          j[std::string(e.member)] = json::array();
        else
          j[std::string(e.member)] = json::object();
      }
      return {address, j.dump()};
    });
    auto* go = Engine::GameObject::Create("DataTable");
    auto* dt = go->AddComponent<DataTable>();
    static_cast<DataTableSet&>(*dt) = set;
    Engine::GameObject::Create("DotAlarmController")->AddComponent<VantrelPuzzle::Lobby::DotAlarmController>();

    auto* m = VantrelPuzzle::Network::ServerDataContainer::Instance();
    std::vector<PellowBase::EquipmentData> pieces(kPieces);
    for (int i = 0; i < kPieces; ++i) {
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
    d.TableId = 1 + i++ % kPieces;
    d.Amount = i % 3;
    d.Grade = i % 5;
    m->UpdateEquipmentData(d, false);
  }
}
BENCHMARK(BM_UpdateEquipmentData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
