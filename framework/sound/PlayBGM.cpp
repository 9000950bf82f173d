#include "framework/sound/PlayBGM.h"

#include "framework/sound/SoundManager.h"

namespace Drovane {

void PlayBGM::Start() { StartCoroutine(_WaitForManager()); }

Engine::Routine PlayBGM::_WaitForManager() {
  while (!SoundManager::Instance.IsAssigned()) co_yield nullptr;
  // A negative duration skips both fades.
  SoundManager::Instance->PlayBGM(bgmClip, 1.0f, true, -1.0f, false);
}

}  // namespace Drovane
