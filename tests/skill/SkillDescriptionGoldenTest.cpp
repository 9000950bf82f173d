// Every sample skill's whole description (ko) at level 1 and at its top
// level, against the committed text. VANTREL_WRITE_GOLDEN=1 rewrites it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/DataTable.h"
#include "data/SkillTable.h"
#include "data/localization/Localization.h"
#include "data/localization/LocalizationManager.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "skill/SkillTemplates.h"

namespace {

namespace fs = std::filesystem;
using VantrelPuzzle::Data::DataTable;

// Renders each sample skill's description into one text and compares it with the committed file.
// The test resets the shared world, assets and localization, registers templates, imports the
// sheet and loads the tables. It then writes a line per skill and level through OneLine and resets
// the shared state again. ReadFile works in binary so line endings stay as stored, and a file that
// cannot be opened reads as empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps a description on one line of the golden file: "a\nb\n" becomes "a | b". The search resumes
// at the replacement, which holds no newline, so the loop ends.
std::string OneLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (size_t i = 0; (i = text.find('\n', i)) != std::string::npos;) text.replace(i, 1, " | ");
  return text;
}

TEST(SkillDescriptionGolden, EverySampleSkillAtLevelOneAndItsTop) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  Engine::Assets::ResetForTests();
  VantrelPuzzle::Localization::ResetForTests();
  const char* env = std::getenv("VANTREL_ASSETS");
  const fs::path assets = env && *env ? fs::path(env) : fs::path("assets");
  Engine::AssetCatalog::SetRoot(assets.string());
  Engine::AssetCatalog::Load();
  VantrelPuzzle::Battle::Skill::SkillTemplates::RegisterKind();
  VantrelPuzzle::Localization::ImportSheet(ReadFile(assets / "localization/Localization.csv"),
                                           "localization/Localization.csv");
  VantrelPuzzle::LocalizationManager::SetCurrentLanguageCode("ko");

  auto load = DataTable::LoadInstanceAsync();
  // The load advances as the world steps. The cap turns a stuck load into a failed assertion
  // instead of a hang.
  for (int i = 0; i < 16 && !load.IsCompleted(); ++i) Engine::World::Step(1.0f / 64);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  DataTable* root = load.GetResult();

  std::string text;
  for (const auto& row : root->skillTable->datas) {
    const int top = root->skillLevelTable->GetSkillLevelMax(row.SkillLevelGroupId);
    for (int level : {1, top}) {
      auto describe = root->skillTable->GetSkillDescription(row.Id, level);
      for (int i = 0; i < 8 && !describe.IsCompleted(); ++i) Engine::World::Step(1.0f / 64);
      ASSERT_TRUE(describe.IsCompletedSuccessfully()) << row.Id << " level " << level;
      text += std::to_string(row.Id) + " " + std::to_string(level) + ": " + OneLine(describe.GetResult()) + "\n";
      // With a top level of 1 both entries of the list are the same, so the skill is written once.
      if (top == 1) break;
    }
  }
  const fs::path golden = fs::path(SKILL_TEST_SOURCE_DIR) / "SkillDescriptions.ko.txt";
  // The temporary stream closes at the end of this statement, so the comparison below already
  // reads the new text. Values other than "1" leave the file alone.
  if (const char* write = std::getenv("VANTREL_WRITE_GOLDEN"); write && std::string(write) == "1")
    std::ofstream(golden, std::ios::binary | std::ios::trunc) << text;
  EXPECT_EQ(text, ReadFile(golden));

  Engine::World::Reset();
  Engine::Assets::ResetForTests();
  VantrelPuzzle::Localization::ResetForTests();
  Engine::AssetCatalog::SetRoot({});
  Engine::Log::SetQuiet(false);
}

}  // namespace
