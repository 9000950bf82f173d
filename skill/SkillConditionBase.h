#pragma once
#include <string>

#include "engine/Component.h"

namespace VantrelPuzzle::Battle::Skill {

class SkillLogicBase;

// A condition part of a skill object; each kind derives from it.
class SkillConditionBase : public Engine::Component {
 public:
  const std::string& TypeFullName() const override;
  static constexpr const char* ClassName = "SkillConditionBase";
  virtual const char* SkillClassName() const { return ClassName; }

  // Once, when the logic's owner is bound.
  virtual void Init(SkillLogicBase*) {}
  virtual bool CheckCondition() { return true; }
  // The localised one-line description of this part.
  virtual std::string GetSkillDescription() const { return {}; }
};

}  // namespace VantrelPuzzle::Battle::Skill
