#pragma once
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Battle {
class EnemyTeam;
}

namespace VantrelPuzzle::Battle::Skill {

// A logic meant for the monster's side: it keeps its owner as the enemy
// team, or null when another combatant owns it.
class EnemySkillLogicBase : public SkillLogicBase {
 public:
  void SetOwner(ISkillOwner* owner) override;
  EnemyTeam* EnemyTeamOwner = nullptr;
};

}  // namespace VantrelPuzzle::Battle::Skill
