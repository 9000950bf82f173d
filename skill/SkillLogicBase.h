#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

namespace VantrelPuzzle::Skill {

// The effect part of a skill object. The skill system fills in the effects;
// this base keeps the three level parameters and the display name.
class SkillLogicBase : public Engine::Component {
 public:
  ENGINE_COMPONENT(SkillLogicBase)

  std::string SkillName;

  virtual std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                          const std::string& param2) const;
  // An empty value changes nothing.
  virtual void SetSkillParameter(int parameterNumber, const std::string& value);
  const std::string& SkillParameter(int parameterNumber) const;

 private:
  std::array<std::string, 3> parameters_;
};

}  // namespace VantrelPuzzle::Skill
