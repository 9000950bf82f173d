/*
 * On enable, starts a coroutine that waits out the delay and then hands the clip to the sound
 * manager.
 */
#include "framework/sound/PlaySfx.h"

#include "framework/core/WaitForSecondHolder.h"
#include "framework/sound/SoundManager.h"

namespace Drovane {

void PlaySfx::OnEnable() {
  if (SoundManager::Instance.IsAssigned()) StartCoroutine(_PlayRoutine());
}

Engine::Routine PlaySfx::_PlayRoutine() {
  co_yield WaitForSecondHolder::WaitForSeconds(delaySconds);
  // Looked up again because the manager may be destroyed during the delay.
  if (SoundManager* manager = SoundManager::Instance.Get()) manager->PlaySfx(sfxClip, 1.0f);
}

}  // namespace Drovane
