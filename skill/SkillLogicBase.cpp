#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Skill {

std::string SkillLogicBase::GetSkillDescription(const std::string&, const std::string&, const std::string&) const {
  return {};
}

void SkillLogicBase::SetSkillParameter(int parameterNumber, const std::string& value) {
  if (value.empty() || parameterNumber < 0 || parameterNumber >= static_cast<int>(parameters_.size())) return;
  parameters_[static_cast<size_t>(parameterNumber)] = value;
}

const std::string& SkillLogicBase::SkillParameter(int parameterNumber) const {
  static const std::string none;
  if (parameterNumber < 0 || parameterNumber >= static_cast<int>(parameters_.size())) return none;
  return parameters_[static_cast<size_t>(parameterNumber)];
}

}  // namespace VantrelPuzzle::Skill
