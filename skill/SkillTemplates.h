#pragma once

namespace VantrelPuzzle::Skill {

// The catalog's "SkillLogic" template kind: a skill object whose logic keeps
// its name and level parameters. The effect logics are not built; every
// sample skill id has such an object, so loading succeeds.
//   {"type": "template", "kind": "SkillLogic", "params": {"name": "HeroStrike"}}
class SkillTemplates {
 public:
  static constexpr const char* Kind = "SkillLogic";
  // Also fills the skill table's part entries (RegisterTableParts).
  static void RegisterKind();
  // What the skill table reads and sets on skill objects (Data::SkillPartsRegistry).
  static void RegisterTableParts();
};

}  // namespace VantrelPuzzle::Skill
