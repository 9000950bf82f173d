#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// Loops one music clip, without fades, from the first frame the sound manager exists.
class PlayBGM : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, PlayBGM)
  ENGINE_COMPONENT(PlayBGM)

  Engine::AudioClipPtr bgmClip;

  void Start() override;

 private:
  Engine::Routine _WaitForManager();
};

}  // namespace Drovane
