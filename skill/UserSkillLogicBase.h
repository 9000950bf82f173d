#pragma once
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Battle::Skill {

// A logic meant for the user's side; it adds nothing to the base.
class UserSkillLogicBase : public SkillLogicBase {};

}  // namespace VantrelPuzzle::Battle::Skill
