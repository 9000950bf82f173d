#pragma once

namespace VantrelPuzzle::Skill {

// The catalog's "SkillLogic" template kind: a skill object whose logic keeps
// its name and level parameters. The effect logics are not built; every
// sample skill id has such an object, so loading succeeds.
//   {"type": "template", "kind": "SkillLogic", "params": {"name": "HeroStrike"}}
class SkillTemplates {
 public:
  static constexpr const char* Kind = "SkillLogic";
  static void RegisterKind();
};

}  // namespace VantrelPuzzle::Skill
