#pragma once
#include <string>

#include "engine/Component.h"

namespace VantrelPuzzle::Skill {

// A condition part of a skill object; each kind derives from it.
class SkillConditionBase : public Engine::Component {
 public:
  ENGINE_COMPONENT(SkillConditionBase)

  // The localised one-line description of this part.
  virtual std::string GetSkillDescription() const { return {}; }
};

}  // namespace VantrelPuzzle::Skill
