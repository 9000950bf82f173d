#include "root/AssetReferenceCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/staging/PuzzleFxManager.h"
#include "engine/assets/AssetCatalog.h"
#include "puzzle/PuzzleEnums.h"
#include "sprite/BakedSpriteSet.h"
#include "sprite/SpriteCharacterTemplate.h"
#include "sprite/baking/SafePath.h"

namespace VantrelPuzzle {

namespace {

using nlohmann::json;

struct Reference {
  const char* table;
  const char* column;
  const char* what;    // effect, icon or model
  const char* prefix;  // the address is prefix + value + suffix, as the game loads it
  const char* suffix;
};

// The columns the game loads by address, with the address each one makes.
constexpr Reference kReferences[] = {
    {"MountTable", "GameIcon", "icon", "CharacterIcon/", ".png"},
    {"MountTable", "ModelPrefab", "model", "", ""},
    {"MountTable", "RanchPrefab", "model", "", ""},
    {"RiderTable", "GameIcon", "icon", "CharacterIcon/", ".png"},
    {"RiderTable", "ModelPrefab", "model", "", ""},
    {"RiderTable", "RanchPrefab", "model", "", ""},
    {"MonsterTable", "Icon", "icon", "CharacterIcon/", ".png"},
    {"MonsterTable", "ModelPrefab", "model", "", ""},
    {"MonsterTable", "BattlePrefab", "model", "", ""},
    {"MonsterSkillTable", "PrefabPath", "effect", "", ""},
    {"MonsterSkillTable", "Icon", "icon", "SkillIcon/", ".png"},
    {"SkillTable", "Icon", "icon", "SkillIcon/", ".png"},
    {"ItemTable", "Icon", "icon", "Item[", "]"},
    {"EquipmentTable", "Icon", "icon", "EquipmentIcon/", ".png"},
};

// The effects the board spawns (bombs, bomb links, block breaks, glows and
// enhancements), as ranges of effect types.
struct EffectRange {
  Puzzle::PuzzleFxType first, last;
};
constexpr EffectRange kBoardEffects[] = {
    {Puzzle::PuzzleFxType::Bomb_Create, Puzzle::PuzzleFxType::Bomb_Time_Wick},
    {Puzzle::PuzzleFxType::BombLink_Great_Spawn, Puzzle::PuzzleFxType::BombLink_Super_Color_Bomb},
    {Puzzle::PuzzleFxType::BlockBreak_Fire, Puzzle::PuzzleFxType::BlockBreak_Dark},
    {Puzzle::PuzzleFxType::BlockGlow_Fire, Puzzle::PuzzleFxType::BlockGlow_ColorBomb},
    {Puzzle::PuzzleFxType::BlockEnhance_Fire_Attach, Puzzle::PuzzleFxType::BlockEnhance_Transition},
};

bool InCatalog(const std::string& key) {
  return Engine::AssetCatalog::Find(key).has_value() || Engine::AssetCatalog::FindByGuid(key).has_value();
}

// The rows of a table file ("datas" or "data"); an unreadable table is left
// to the table check, which names it.
json Rows(const std::filesystem::path& root, const std::string& table) {
  auto entry = Engine::AssetCatalog::Find(table);
  if (!entry) return json::array();
  std::string text;
  if (entry->text) {
    text = *entry->text;
  } else {
    std::ifstream in(root / entry->file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return json::array();
  for (const char* key : {"datas", "data"})
    if (doc.contains(key) && doc[key].is_array()) return doc[key];
  return json::array();
}

std::string RowName(const json& row, size_t index) {
  if (row.contains("Id") && row["Id"].is_number_integer()) return "row " + std::to_string(row["Id"].get<long long>());
  return "row #" + std::to_string(index + 1);
}

void CheckTables(const std::filesystem::path& root, std::vector<std::string>& problems) {
  for (const Reference& r : kReferences) {
    const json rows = Rows(root, r.table);
    for (size_t i = 0; i < rows.size(); ++i) {
      const json& row = rows[i];
      if (!row.is_object() || !row.contains(r.column) || !row[r.column].is_string()) continue;
      const std::string value = row[r.column].get<std::string>();
      if (value.empty()) continue;
      const std::string address = r.prefix + value + r.suffix;
      if (!InCatalog(address))
        problems.push_back(std::string(r.table) + " " + RowName(row, i) + " " + r.column + ": " + r.what + " " +
                           address + " is not in the catalog");
    }
  }
}

void CheckBoardEffects(std::vector<std::string>& problems) {
  const std::string manager = Battle::Skill::PuzzleFxManager::TemplateKind;
  auto entry = Engine::AssetCatalog::Find(manager);
  if (!entry) {
    problems.push_back("catalog.json: no entry " + manager + " (the board's effects)");
    return;
  }
  std::vector<int> rows;
  for (const char* list : {"defaultFx", "customFx"}) {
    if (!entry->params.is_object() || !entry->params.contains(list) || !entry->params[list].is_array()) continue;
    for (const json& row : entry->params[list]) {
      if (!row.is_object()) continue;
      const int type = row.value("fxType", -1);
      rows.push_back(type);
      const std::string asset = row.value("asset", std::string());
      if (!InCatalog(asset))
        problems.push_back("catalog.json: " + manager + " " + list + " row fxType " + std::to_string(type) +
                           ": effect " + (asset.empty() ? std::string("(none)") : asset) + " is not in the catalog");
    }
  }
  for (const EffectRange& range : kBoardEffects)
    for (int value = static_cast<int>(range.first); value <= static_cast<int>(range.last); ++value)
      if (std::find(rows.begin(), rows.end(), value) == rows.end())
        problems.push_back("catalog.json: " + manager + ": effect " + std::to_string(value) +
                           ", which the board shows, has no row");
}

void CheckSpriteFrames(const std::filesystem::path& root, std::vector<std::string>& problems) {
  for (const std::string& address : Engine::AssetCatalog::Addresses()) {
    auto entry = Engine::AssetCatalog::Find(address);
    if (!entry || entry->type != Engine::AssetType::Template ||
        entry->kind != Quill::TwoD::SpriteCharacterTemplate::Kind)
      continue;
    if (!entry->params.is_object() || !entry->params.contains("animations") || !entry->params["animations"].is_array())
      continue;
    for (const json& a : entry->params["animations"]) {
      if (!a.is_object()) continue;
      const std::string name = a.value("name", std::string());
      const std::string set = a.value("bakedSet", std::string());
      std::filesystem::path folder;
      std::string error;
      const std::string where = "catalog.json: " + address + " animation \"" + name + "\": ";
      if (set.empty()) {
        problems.push_back(where + "no bakedSet, so no sprite frames");
      } else if (!Quill::Tools::SafePath::Join(root, {set}, folder, error)) {
        problems.push_back(where + "sprite frames " + set + ": " + error);
      } else if (Quill::TwoD::BakedSpriteSet::Load(folder).empty()) {
        problems.push_back(where + "sprite frames " + set + " are missing");
      }
    }
  }
}

}  // namespace

std::vector<std::string> AssetReferenceCheck::Run(const std::string& assetsDir) {
  std::vector<std::string> problems;
  const std::string before = Engine::AssetCatalog::Root();
  Engine::AssetCatalog::SetRoot(assetsDir);
  Engine::AssetCatalog::Load();
  const std::filesystem::path root(assetsDir);
  CheckTables(root, problems);
  CheckBoardEffects(problems);
  CheckSpriteFrames(root, problems);
  Engine::AssetCatalog::SetRoot(before);
  return problems;
}

}  // namespace VantrelPuzzle
