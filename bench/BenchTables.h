#pragma once
// A table root for the benchmarks: the given tables' rows ("datas"), every
// other table its smallest valid file, installed as the DataTable component.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "engine/GameObject.h"

namespace bench {

// Builds a complete table set in memory and hands back the component that holds it. The keys of
// rows must equal a table's class name, as in "HeroTable"; a key that matches none is never looked
// up, and that table gets its smallest content instead.
inline VantrelPuzzle::Data::DataTable* InstallTableRoot(const std::map<std::string, nlohmann::json>& rows) {
  using namespace VantrelPuzzle::Data;
  using nlohmann::json;
  DataTableSet set;
  json root;
  // The root maps each field to its table class name, and the callback below is then asked for
  // tables by that name.
  for (auto& e : DataTableSet::Tables()) root[std::string(e.field)] = std::string(e.tableClass);
  set.LoadTables(root.dump(), "DataTable.json", [&](const std::string& address) -> DataTableSet::TableText {
    if (auto given = rows.find(address); given != rows.end()) return {address, json{{"datas", given->second}}.dump()};
    json j;
    for (auto& e : DataTableSet::Tables()) {
      if (e.tableClass != address) continue;
      std::string cls(e.tableClass);
      // Config tables need all their required keys, and the hero level and stage tables one row;
      // the others get an empty array or object, depending on their member.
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
  auto* dt = Engine::GameObject::Create("DataTable")->AddComponent<DataTable>();
  // Assigns only the DataTableSet part of the component, leaving the rest of it as AddComponent
  // made it.
  static_cast<DataTableSet&>(*dt) = set;
  return dt;
}

}  // namespace bench
