#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace VantrelPuzzle::Battle::Skill {
class ISkillOwner;
class ISkillTarget;
}  // namespace VantrelPuzzle::Battle::Skill

namespace VantrelPuzzle::Skill {

// A target part of a skill object; each kind derives from it.
class SkillTargetBase : public Engine::Component {
 public:
  const std::string& TypeFullName() const override;
  static constexpr const char* ClassName = "SkillTargetBase";
  virtual const char* SkillClassName() const { return ClassName; }

  // Appends whom it selects; never removes.
  virtual void GetSkillTargets(Battle::Skill::ISkillOwner*, std::vector<Battle::Skill::ISkillTarget*>&) {}
  // The localised one-line description of this part.
  virtual std::string GetSkillDescription() const { return {}; }
};

}  // namespace VantrelPuzzle::Skill

namespace VantrelPuzzle::Battle::Skill {
using ::VantrelPuzzle::Skill::SkillTargetBase;
}
