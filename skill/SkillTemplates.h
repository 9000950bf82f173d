#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Battle::Skill {

// The catalog's "SkillLogic" template kind: a skill object built from its
// parts, in list order, with their field values. Classes and fields come
// only from the compiled registry; values are checked against their types.
//   {"name": "FireStorm", "components": [{"class": "ChainLightning", "fields": {"번개갯수": 3}},
//    {"class": "SkillTrigger_BlockMatchTypeGrade", "fields": {"속성": "Fire", "세부등급": "Match4H"}},
//    {"class": "SkillTargetEnemy"}]}
// Without "components" the object holds one bare logic.
class SkillTemplates {
 public:
  static constexpr const char* Kind = "SkillLogic";
  // Also fills the skill table's part entries (RegisterTableParts).
  static void RegisterKind();
  // What the skill table reads and sets on skill objects (Data::SkillPartsRegistry).
  static void RegisterTableParts();
  // Builds the object (its parts wake with it); throws Engine::Error naming
  // the address, the class and the field of the first fault.
  static Engine::GameObject* Build(const std::string& address, const nlohmann::json& params);
  // The first fault of a template, or the empty text; builds nothing.
  static std::string Check(const std::string& address, const nlohmann::json& params);
};

}  // namespace VantrelPuzzle::Battle::Skill
