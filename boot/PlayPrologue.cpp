/*
 * Decides on entry whether the prologue battle plays or the boot goes straight on. Either way
 * EndPrologue is the exit: it stores the flag as 0, so a later start does not count the player as
 * new again.
 */
#include "boot/PlayPrologue.h"

#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleMode_Prologue.h"
#include "boot/BootSettings.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

bool PlayPrologue::IsBrandNew() {
  if (!Network::ServerDataContainer::IsAssigned()) return false;
  auto* mirror = Network::ServerDataContainer::Instance();
  // All of these must hold. The flag reads as 0 when it was never stored, so something must have
  // set it beforehand.
  return mirror->HeroLevel <= 1 && mirror->HeroExp < 1 && !BootSettings::skipPrologue &&
         Engine::PlayerPrefs::GetInt(PlayPrologueBattleKey, 0) != 0;
}

void PlayPrologue::OnEnter() {
  if (!IsBrandNew()) {
    EndPrologue();
    return;
  }
  Engine::Log::Info("boot: a new player: the prologue battle starts");
  // Shares the entry's lifetime: once this state is left the mode finds no step.
  Battle::BattleMode_Prologue::prologueState = std::shared_ptr<Battle::IPrologueStep>(EntryToken().lock(), this);
  Battle::BattleInfo::Instance().StartPrologueBattle();
}

void PlayPrologue::EndPrologue() {
  Engine::PlayerPrefs::SetInt(PlayPrologueBattleKey, 0);
  Engine::PlayerPrefs::Save();
  // The call can come after this state was left: the flag is still saved, but no event is fired.
  if (IsActive()) finish.Fire();
}

}  // namespace VantrelPuzzle::Boot
