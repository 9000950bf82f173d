#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/sound/SoundEnums.h"
#include "framework/sound/SoundPlayer.h"
#include "story/timeline/ParamSignalReceiver.h"

namespace VantrelPuzzle {

// The parameter of a sound signal: `soundId` when 1 or more, else the
// effect's event number (NONE 4000 by default).
struct SoundSignalData {
  int soundId = 0;
  Drovane::AUDIO_EVENT_SFX_Effect effectId = Drovane::AUDIO_EVENT_SFX_Effect::NONE;
  Drovane::AssetCacheType assetCacheType = Drovane::AssetCacheType::Overall;

  int SoundToPlay() const { return soundId >= 1 ? soundId : static_cast<int>(effectId); }
  std::string GetLogMessage() const { return "soundId:" + std::to_string(soundId); }
  void PrintDebugLog() const {}
  // Marker params of the type "SoundSignalData" (Idempotent).
  static void Register();
};

struct SoundSignalEmitter : ParamSignalEmitter<SoundSignalData> {};

// Plays a sound signal's sound through the SoundPlayer of its own object.
class SoundSignalReceiver : public ParamSignalReceiver<SoundSignalData> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, SoundSignalReceiver)
  ENGINE_COMPONENT(SoundSignalReceiver)

 protected:
  void Awake() override;
  void OnSignal(const SoundSignalData& param) override;
  // The sound manager's play with no delay, volume 1, not forced.
  virtual void _Play(int soundId, Drovane::AssetCacheType cacheType);

 private:
  Engine::Ref<Drovane::SoundPlayer> _soundPlayer;
};

}  // namespace VantrelPuzzle
