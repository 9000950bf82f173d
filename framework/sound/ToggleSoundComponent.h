#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/SoundEnums.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Clicks when the toggle on its object changes: one sound for on, one for off
// (NONE is silent).
class ToggleSoundComponent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, ToggleSoundComponent)
  ENGINE_COMPONENT(ToggleSoundComponent)

  Engine::Ref<Engine::Toggle> toggle;
  AUDIO_EVENT_SFX_UI enableSoundId = AUDIO_EVENT_SFX_UI::공통_클릭_일반;
  AUDIO_EVENT_SFX_UI disableSoundId = AUDIO_EVENT_SFX_UI::공통_클릭_실패;

  void Start() override;
  void OnDestroy() override;

 private:
  void _OnValueChanged(bool isOn);
  RuntimeField<int> _listener;
};

}  // namespace Drovane
