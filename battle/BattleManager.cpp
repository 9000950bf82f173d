#include "battle/BattleManager.h"

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Battle {

void BattleManager::CharacterReadyIntro() { Drovane::StandInLog::Record("BattleManager.CharacterReadyIntro"); }
void BattleManager::CharacterAppearance() { Drovane::StandInLog::Record("BattleManager.CharacterAppearance"); }
void BattleManager::MountRoar() { Drovane::StandInLog::Record("BattleManager.MountRoar"); }

void BattleManager::OnCharacterDeath(BattleTeamBase* deadCharacter) {
  (void)deadCharacter;
  ++_deathReports;
  // A battle that already ended (the mode's death event ends it) stays ended.
  if (State == BattleState::Playing) State = BattleState::Death;
}

}  // namespace VantrelPuzzle::Battle
