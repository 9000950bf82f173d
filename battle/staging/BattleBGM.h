#pragma once
#include "engine/core/TypeName.h"
#include "framework/core/StaticInstance.h"
#include "framework/sound/SoundEnums.h"

namespace VantrelPuzzle::Battle {

// Chooses the battle's music from its mode and whether the stage is a boss stage.
class BattleBGM : public Drovane::StaticInstance<BattleBGM> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleBGM)
  ENGINE_COMPONENT(BattleBGM)

  // Only whether it is set matters: a set one plays the normal chain.
  Drovane::AUDIO_EVENT_BGM customBGM = Drovane::AUDIO_EVENT_BGM::NONE;

  void StartBGM();
};

}  // namespace VantrelPuzzle::Battle
