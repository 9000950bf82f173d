/*
 * Listens to the toggle from Start to OnDestroy and asks the sound manager for the on or off sound
 * at each change.
 */
#include "framework/sound/ToggleSoundComponent.h"

#include "framework/sound/SoundManager.h"

namespace Drovane {

void ToggleSoundComponent::Start() {
  toggle = GetComponent<Engine::Toggle>();
  if (Engine::Toggle* t = toggle.Get()) {
    // The callback keeps a Ref and checks it at each call, so it does not depend on a raw this
    // staying valid.
    Engine::Ref<ToggleSoundComponent> self(this);
    *_listener = t->onValueChanged.AddListener([self](bool isOn) {
      if (ToggleSoundComponent* me = self.Get()) me->_OnValueChanged(isOn);
    });
  }
}

void ToggleSoundComponent::OnDestroy() {
  // Removes by the id that AddListener returned in Start.
  if (Engine::Toggle* t = toggle.Get()) t->onValueChanged.RemoveListener(*_listener);
}

void ToggleSoundComponent::_OnValueChanged(bool isOn) {
  AUDIO_EVENT_SFX_UI id = isOn ? enableSoundId : disableSoundId;
  if (id == AUDIO_EVENT_SFX_UI::NONE) return;
  if (SoundManager* manager = SoundManager::Instance.Get())
    manager->PlaySound(static_cast<int>(id), AssetCacheType::Overall, 0.0f, 1.0f, false);
}

}  // namespace Drovane
