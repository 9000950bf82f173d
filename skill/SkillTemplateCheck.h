#pragma once
#include <string>
#include <vector>

namespace VantrelPuzzle::Battle::Skill {

// The design check of the skill templates of an assets folder: every skill
// and monster-skill row has a template that builds, and every level text
// fits its fields. Problems fail the check; warnings only inform.
struct SkillTemplateCheck {
  std::vector<std::string> problems;
  std::vector<std::string> warnings;
  static SkillTemplateCheck Run(const std::string& assetsDir);
};

}  // namespace VantrelPuzzle::Battle::Skill
