#include <cstdio>
#include <cstring>
#include <string>

#include "data/TableChecker.h"
#include "engine/core/Log.h"
#include "root/AssetReferenceCheck.h"
#include "root/StagingAssetCheck.h"
#include "skill/SkillTemplateCheck.h"
#include "story/DialogueCheck.h"

// tabletool check <assets dir>: one line per problem, exit 1 when any.
// tabletool bake <assets dir>: rewrites the import-time results in place.
int main(int argc, char** argv) {
  bool check = argc == 3 && std::strcmp(argv[1], "check") == 0;
  bool bake = argc == 3 && std::strcmp(argv[1], "bake") == 0;
  if (!check && !bake) {
    std::fprintf(stderr, "usage: tabletool check|bake <assets dir>\n");
    return 2;
  }
  Engine::Log::SetQuiet(true);
  if (bake) {
    auto lines = VantrelPuzzle::Data::TableChecker::Bake(argv[2]);
    bool failed = false;
    for (const std::string& line : lines) {
      std::printf("%s\n", line.c_str());
      failed = failed || line.find(": baked") == std::string::npos;
    }
    if (lines.empty()) std::printf("tabletool: %s already baked\n", argv[2]);
    return failed ? 1 : 0;
  }
  auto problems = VantrelPuzzle::Data::TableChecker::Check(argv[2]);
  // The skill templates: classes, fields and values, and the level texts they take.
  auto skills = VantrelPuzzle::Battle::Skill::SkillTemplateCheck::Run(argv[2]);
  problems.insert(problems.end(), skills.problems.begin(), skills.problems.end());
  // The models and staged timelines: controllers, timelines and their templates.
  auto staging = VantrelPuzzle::StagingAssetCheck::Run(argv[2]);
  problems.insert(problems.end(), staging.begin(), staging.end());
  // What the tables and the catalog refer to: effects, icons, models and sprite frames.
  auto references = VantrelPuzzle::AssetReferenceCheck::Run(argv[2]);
  problems.insert(problems.end(), references.begin(), references.end());
  for (const std::string& line : skills.warnings) std::printf("%s\n", line.c_str());
  // The story: conversation databases, dialogue data and the quests' dialogue names.
  auto dialogue = VantrelPuzzle::Dialogue::DialogueCheck::Run(argv[2]);
  problems.insert(problems.end(), dialogue.begin(), dialogue.end());
  for (const std::string& line : problems) std::printf("%s\n", line.c_str());
  if (problems.empty()) std::printf("tabletool: %s checked, no problems\n", argv[2]);
  return problems.empty() ? 0 : 1;
}
