#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeName.h"
#include "framework/sound/SoundEnums.h"

namespace Drovane {

// Plays one clip on a group's path after a delay of game time: on enable
// (Auto) or when Play() is called (Custom).
class PlaySound : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, PlaySound)
  ENGINE_COMPONENT(PlaySound)

  enum class PlayType : int { Auto = 0, Custom = 1 };

  Engine::AudioClipPtr audioClip;
  AUDIO_GROUP mixerGroupType = AUDIO_GROUP::SFX_Effect;
  PlayType playType = PlayType::Auto;
  float delaySconds = 0.0f;

  void Play();
  void OnEnable() override;

 private:
  Engine::Routine _PlayRoutine();
};

}  // namespace Drovane
