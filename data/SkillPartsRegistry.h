#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle::Battle::Skill {
class SkillLogicBase;
}

namespace VantrelPuzzle::Data {

// The parts of one built skill object as the skill table reads them; each
// part's description is read when called, in the order the table writes it.
struct SkillObjectParts {
  std::vector<std::function<std::string()>> triggers;
  std::vector<std::function<std::string()>> conditions;
  std::vector<std::function<std::string()>> targets;
  // Empty when the object has no SkillLogicBase.
  std::function<std::string(const std::string& param0, const std::string& param1, const std::string& param2)> logic;
};

// What the skill table needs of skill objects and of the battle. The skill
// templates fill the part entries, the battle manager the battle's entry
// when it wakes. An empty entry reads as nothing there: no parts, no logic,
// no battle running.
struct SkillPartsRegistry {
  static SkillPartsRegistry& Instance() {
    static SkillPartsRegistry registry;
    return registry;
  }
  void Reset() { *this = SkillPartsRegistry(); }

  // The parts under a skill object, inactive ones included.
  std::function<SkillObjectParts(Engine::GameObject* skillObject)> ReadParts;
  // The SkillLogicBase on the object itself, or null.
  std::function<Battle::Skill::SkillLogicBase*(Engine::GameObject* skillObject)> FindLogic;
  std::function<void(Battle::Skill::SkillLogicBase& logic, const std::string& skillName)> SetSkillName;
  std::function<void(Battle::Skill::SkillLogicBase& logic, int parameterNumber, const std::string& value)>
      SetSkillParameter;
  // The running battle's transform, or null when no battle is running.
  std::function<Engine::Transform*()> BattleTransform;
};

}  // namespace VantrelPuzzle::Data
