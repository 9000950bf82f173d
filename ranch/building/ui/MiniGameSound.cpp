/*
 * Passes a sound event to the observer first and then to the sound manager, so the observer hears
 * it even without a manager.
 */
#include "ranch/building/ui/MiniGameSound.h"

#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::Ranch::Building::UI {

void MiniGameSound::Play(int soundEvent, Drovane::AssetCacheType cacheType) {
  if (observer) observer(soundEvent);
  if (auto* manager = Drovane::SoundManager::Instance.Get())
    manager->PlaySound(soundEvent, cacheType, 0.0f, 1.0f, false);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
