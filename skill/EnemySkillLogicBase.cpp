/*
 * Hands the owner to the base class, then keeps it as an EnemyTeam if the cast succeeds.
 */
#include "skill/EnemySkillLogicBase.h"

#include "battle/EnemyTeam.h"

namespace VantrelPuzzle::Battle::Skill {

void EnemySkillLogicBase::SetOwner(ISkillOwner* owner) {
  SkillLogicBase::SetOwner(owner);
  EnemyTeamOwner = dynamic_cast<EnemyTeam*>(owner);
}

}  // namespace VantrelPuzzle::Battle::Skill
