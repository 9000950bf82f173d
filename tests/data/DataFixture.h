/*
 * Loads game data tables from JSON text held in memory and gives tests ways to step time and read
 * failures. Fixture texts go through LoadSet, which answers the table set's requests by address,
 * and MakeRoot puts the result on a live component. LoadError and ErrorOf turn exceptions into
 * strings, so that a test can compare whole messages. The state reset here is reached through
 * static calls, so a derived fixture that overrides SetUp or TearDown must still call the base
 * one.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"

// A clean world, asset system, localisation and stored settings per test;
// error lines are kept. Tables come from small JSON fixtures: a table the
// test does not give loads as its smallest valid file.
class DataTest : public ::testing::Test {
 public:
  // A power of two, exact in binary, so 64 frames add up to exactly one second.
  static constexpr float kFrame = 1.0f / 64.0f;
  using Files = std::map<std::string, std::string>;

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    VantrelPuzzle::Localization::ResetForTests();
    // mkdtemp writes the unique name over the X characters, so the pattern must be a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-data-XXXXXX").string();
    temp = mkdtemp(pattern.data());
    Engine::PlayerPrefs::SetStoragePath((temp / "settings.json").string());
    // The listener captures this fixture, so it must be removed before the fixture is destroyed;
    // token_ is kept for that. Only errors and exceptions are recorded, not warnings or plain
    // lines.
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.emplace_back(msg);
    });
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    VantrelPuzzle::Localization::ResetForTests();
    // Moves the settings away from the temporary directory before that directory is deleted.
    Engine::PlayerPrefs::SetStoragePath({});
    Engine::Log::RemoveListener(token_);
    Engine::Log::SetQuiet(false);
    std::error_code ec;
    // With an error code argument, a failed delete is reported in ec and does not throw out of the
    // tear-down.
    std::filesystem::remove_all(temp, ec);
  }
  void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }

  // The smallest file of a table that loads and passes the load-time checks.
  static std::string DefaultFile(const VantrelPuzzle::Data::DataTableSet::TableEntry& e) {
    using namespace VantrelPuzzle::Data;
    // Starts as a JSON null and becomes an object at the first indexed write.
    nlohmann::json j;
    std::string cls(e.tableClass);
    if (cls == "BattleConfigTable") {
      // Config tables must have each required key, so the list is taken from the table class and
      // stays in step with it.
      for (auto k : BattleConfigTable::RequiredKeys()) j["keyValues"][EnumName(k)] = 1.0;
    } else if (cls == "SearchConfigTable") {
      for (auto k : SearchConfigTable::RequiredKeys()) j["keyValues"][EnumName(k)] = 1;
    } else if (cls == "CommonConfigTable") {
      for (auto k : CommonConfigTable::RequiredKeys()) j["keyValues"][EnumName(k)] = 1;
    } else if (cls == "HeroLevelTable") {
      // An empty list is not enough for this table or for StageTable, so each gets one row.
      j["datas"] = nlohmann::json::array({{{"Id", 1}, {"Level", 1}}});
    } else if (cls == "StageTable") {
      j["datas"] = nlohmann::json::array({{{"Id", 1}, {"AreaId", 1}, {"ChapterId", 1}}});
    } else if (e.member != "keyValues" && e.member != "dictionary" && e.member != "typeDictionary") {
      j[std::string(e.member)] = nlohmann::json::array();
    } else {
      // These three members are keyed maps, so their empty form is an object and not an array.
      j[std::string(e.member)] = nlohmann::json::object();
    }
    return j.dump();
  }

  static std::string RootText() {
    nlohmann::json root;
    // The root file maps each field to an address. The class name serves as the address, which is
    // what lets LoadSet look fixtures up by class.
    for (auto& e : VantrelPuzzle::Data::DataTableSet::Tables()) root[std::string(e.field)] = std::string(e.tableClass);
    return root.dump();
  }

  // Loads a table set from fixtures keyed by table class; throws what the load throws.
  static VantrelPuzzle::Data::DataTableSet LoadSet(const Files& files) {
    using namespace VantrelPuzzle::Data;
    DataTableSet set;
    set.LoadTables(RootText(), "tables/DataTable.json", [&](const std::string& address) {
      for (auto& e : DataTableSet::Tables()) {
        if (e.tableClass != address) continue;
        auto it = files.find(address);
        // The path is made up, but it appears in load errors, so tests that compare messages
        // depend on its form.
        return DataTableSet::TableText{"tables/" + address + ".json", it != files.end() ? it->second : DefaultFile(e)};
      }
      throw TableLoadError(address + ": no fixture");
    });
    return set;
  }

  // A live root holding the fixtures' tables.
  static VantrelPuzzle::Data::DataTable* MakeRoot(const Files& files) {
    // Loading comes first, so a load that throws leaves no half-built object in the world.
    auto set = LoadSet(files);
    auto* go = Engine::GameObject::Create("DataTable");
    auto* root = go->AddComponent<VantrelPuzzle::Data::DataTable>();
    // Assigns only the table set part of the component; the rest of the object stays as
    // AddComponent made it.
    static_cast<VantrelPuzzle::Data::DataTableSet&>(*root) = set;
    return root;
  }

  // The load's error message, or "" when it loads.
  static std::string LoadError(const Files& files) {
    // Only TableLoadError is turned into text. Another kind of exception passes through and fails
    // the test.
    try {
      LoadSet(files);
    } catch (const VantrelPuzzle::Data::TableLoadError& e) {
      return e.what();
    }
    return {};
  }

  static std::string Rows(const std::string& member, const nlohmann::json& rows) {
    return nlohmann::json{{member, rows}}.dump();
  }

  // Runs f and gives the message of an E or a type derived from it; other exceptions pass through.
  // A call that does not throw gives a marker text, so a missing error shows up in the comparison.
  template <class E, class F>
  static std::string ErrorOf(F&& f) {
    try {
      f();
    } catch (const E& e) {
      return e.what();
    }
    return "<no error>";
  }

  // Matches a part of the line, so a test need not know the whole message.
  bool LoggedError(const std::string& part) const {
    for (auto& l : errors) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> errors;
  std::filesystem::path temp;

 private:
  int token_ = 0;
};
