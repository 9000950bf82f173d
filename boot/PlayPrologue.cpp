#include "boot/PlayPrologue.h"

#include "battle/modes/BattleInfo.h"
#include "boot/BootSettings.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

bool PlayPrologue::IsBrandNew() {
  if (!Network::ServerDataContainer::IsAssigned()) return false;
  auto* mirror = Network::ServerDataContainer::Instance();
  return mirror->HeroLevel <= 1 && mirror->HeroExp < 1 && !BootSettings::skipPrologue &&
         Engine::PlayerPrefs::GetInt(PlayPrologueBattleKey, 0) != 0;
}

void PlayPrologue::OnEnter() {
  if (!IsBrandNew()) {
    EndPrologue();
    return;
  }
  Engine::Log::Info("boot: a new player: the prologue battle starts");
  auto entry = EntryToken();
  Battle::BattleInfo::Instance().StartPrologueBattle([this, entry] {
    if (!entry.expired()) EndPrologue();
  });
}

void PlayPrologue::EndPrologue() {
  Engine::PlayerPrefs::SetInt(PlayPrologueBattleKey, 0);
  Engine::PlayerPrefs::Save();
  if (IsActive()) finish.Fire();
}

}  // namespace VantrelPuzzle::Boot
