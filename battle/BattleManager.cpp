#include "battle/BattleManager.h"

namespace VantrelPuzzle::Battle {

void BattleManager::OnCharacterDeath(BattleTeamBase* deadCharacter) {
  (void)deadCharacter;
  ++_deathReports;
  // A battle that already ended (the mode's death event ends it) stays ended.
  if (State == BattleState::Playing) State = BattleState::Death;
}

}  // namespace VantrelPuzzle::Battle
