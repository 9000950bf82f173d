#pragma once
// The design tables the stand-in reads for itself (stages, items, rewards),
// shared by the families that need them.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace VantrelPuzzle::StandIn {

// The rows of one table file under `key` ("datas" but for a few tables); empty,
// with a log line, when it cannot be read.
inline std::vector<nlohmann::json> TableRows(const std::string& path, const char* key = "datas") {
  std::ifstream in(path);
  if (!in) {
    Engine::Log::Errorf("standin: table {} cannot be opened; its rows are missing", path);
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  auto root = nlohmann::json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains(key) || !root[key].is_array()) {
    Engine::Log::Errorf("standin: table {} is not a list of rows under \"{}\"; its rows are missing", path, key);
    return {};
  }
  std::vector<nlohmann::json> out;
  for (auto& row : root[key])
    if (row.is_object()) out.push_back(row);
  return out;
}

}  // namespace VantrelPuzzle::StandIn
