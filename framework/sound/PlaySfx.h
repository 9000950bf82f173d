#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// Plays one clip on a pooled effect channel, a delay of game time after enable.
class PlaySfx : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, PlaySfx)
  ENGINE_COMPONENT(PlaySfx)

  Engine::AudioClipPtr sfxClip;
  float delaySconds = 0.0f;

  void OnEnable() override;

 private:
  Engine::Routine _PlayRoutine();
};

}  // namespace Drovane
