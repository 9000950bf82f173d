#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace VantrelPuzzle::Battle::Skill {

class ISkillOwner;
class ISkillTarget;

// A target part of a skill object; each kind derives from it.
class SkillTargetBase : public Engine::Component {
 public:
  const std::string& TypeFullName() const override;
  static constexpr const char* ClassName = "SkillTargetBase";
  virtual const char* SkillClassName() const { return ClassName; }

  // Appends whom it selects; never removes.
  virtual void GetSkillTargets(ISkillOwner*, std::vector<ISkillTarget*>&) {}
  // The localised one-line description of this part.
  virtual std::string GetSkillDescription() const { return {}; }
};

}  // namespace VantrelPuzzle::Battle::Skill
