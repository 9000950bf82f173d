/*
 * Starts one delayed coroutine from OnEnable or Play(), chosen by playType, and then passes the
 * clip straight to the manager's routing, past its queues.
 */
#include "framework/sound/PlaySound.h"

#include "framework/core/WaitForSecondHolder.h"
#include "framework/sound/SoundManager.h"

namespace Drovane {

void PlaySound::OnEnable() {
  if (SoundManager::Instance.IsAssigned() && playType == PlayType::Auto) StartCoroutine(_PlayRoutine());
}

void PlaySound::Play() {
  if (SoundManager::Instance.IsAssigned() && playType == PlayType::Custom) StartCoroutine(_PlayRoutine());
}

Engine::Routine PlaySound::_PlayRoutine() {
  co_yield WaitForSecondHolder::WaitForSeconds(delaySconds);
  // The manager may be gone after the wait.
  if (SoundManager* manager = SoundManager::Instance.Get())
    manager->PlayAudioClip(audioClip, 1.0f, mixerGroupType, true, 0.0f, false);
}

}  // namespace Drovane
