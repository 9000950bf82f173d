/*
 * Keeps the consent as 0 or 1 in the player preferences and saves at once on each change.
 */
#include "boot/CheckPrivacyPolicyState.h"

#include "engine/settings/PlayerPrefs.h"

namespace VantrelPuzzle::Boot {

bool CheckPrivacyPolicyState::GetPrivacyPolicyState() { return Engine::PlayerPrefs::GetInt(_SaveKey, 0) != 0; }

void CheckPrivacyPolicyState::SetPrivacyPolicyState(bool isState) {
  Engine::PlayerPrefs::SetInt(_SaveKey, isState ? 1 : 0);
  Engine::PlayerPrefs::Save();
}

// Stores 0 rather than removing the key; both read as false.
void CheckPrivacyPolicyState::DeletePrivacyPolicyState() { SetPrivacyPolicyState(false); }

}  // namespace VantrelPuzzle::Boot
