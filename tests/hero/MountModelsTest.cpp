// The mount table's models: each row's ModelPrefab is a catalog character
// with every part the row names.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "character/CharacterFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "gameui/character/CharacterPartsHolder.h"
#include "gameui/character/MountBase.h"

namespace {

using VantrelPuzzle::GameItem::CharacterPartsHolder;
using VantrelPuzzle::GameItem::MountBase;

// Loads the shipped mount table and builds the model each row names, then looks for the row's part
// names among the parts that model offers. Build and the errors list come from the CharacterTest
// fixture. A row passes when the built object has both a MountBase and a CharacterPartsHolder and
// no named part is absent from the holder's presets.
class MountModels : public CharacterTest {};

TEST_F(MountModels, EveryMountRowsModelIsACharacterWithTheRowsParts) {
  std::ifstream in(Engine::AssetCatalog::Root() + "/tables/MountTable.json");
  ASSERT_TRUE(in.good());
  const nlohmann::json table = nlohmann::json::parse(in);
  // With no rows the loop would pass without checking a single model.
  ASSERT_FALSE(table.at("datas").empty());
  for (const nlohmann::json& row : table.at("datas")) {
    const std::string address = row.at("ModelPrefab").get<std::string>();
    SCOPED_TRACE(address + " of mount " + std::to_string(row.at("Id").get<int>()));
    Engine::GameObject* go = Build(address);
    ASSERT_NE(go, nullptr);
    auto* mount = go->GetComponent<MountBase>();
    ASSERT_NE(mount, nullptr) << "a plain object cannot be dressed";
    auto* holder = go->GetComponent<CharacterPartsHolder>();
    ASSERT_NE(holder, nullptr);
    // Names are pooled over the holder's presets, so a part may sit in whichever preset lists it.
    std::set<std::string> parts;
    for (const auto& preset : holder->partsPreset)
      for (const auto& part : preset.partsData) parts.insert(part.name);
    for (int i = 1; i <= 6; ++i) {
      // The columns run from Parts1 to Parts6; a missing or empty one means no part in that place
      // and is skipped.
      const std::string name = row.value("Parts" + std::to_string(i), std::string());
      if (!name.empty()) {
        EXPECT_TRUE(parts.count(name)) << name;
      }
    }
    Engine::Object::DestroyImmediate(go);
  }
  // errors.front() is evaluated only when the expectation fails, that is when the list has a first
  // element.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
