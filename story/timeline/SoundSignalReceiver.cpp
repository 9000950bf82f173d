/*
 * Reads sound parameters from marker JSON and plays them when their signal arrives. Parsing
 * rejects bad values with an error, so the receiver gets typed data and only has to check that the
 * game is playing and that its object has a SoundPlayer.
 */
#include "story/timeline/SoundSignalReceiver.h"

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/timeline/TrackKinds.h"

namespace VantrelPuzzle {

namespace {

// Only a missing key gives the fallback; a key that is present but holds 3.0, a string or null
// throws.
int IntField(const nlohmann::json& j, const char* key, int fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number_integer()) throw Engine::Error(std::string("SoundSignalData: ") + key + " is not a whole number");
  return it->get<int>();
}

}  // namespace

void SoundSignalData::Register() {
  Engine::TimelineMarkerParams::Register("SoundSignalData", [](const nlohmann::json& j) {
    SoundSignalData data;
    data.soundId = IntField(j, "soundId", 0);
    data.effectId = static_cast<Drovane::AUDIO_EVENT_SFX_Effect>(IntField(j, "effectId", 4000));
    const int cache = IntField(j, "assetCacheType", 3);
    // Checked as an int before the cast; COUNT itself is already out of range.
    if (cache < 0 || cache >= static_cast<int>(Drovane::AssetCacheType::COUNT))
      throw Engine::Error("SoundSignalData: assetCacheType " + std::to_string(cache) + " is out of range");
    data.assetCacheType = static_cast<Drovane::AssetCacheType>(cache);
    return std::any(data);
  });
}

void SoundSignalReceiver::Awake() {
  ParamSignalReceiver<SoundSignalData>::Awake();
  _soundPlayer = GetComponent<Drovane::SoundPlayer>();
}

void SoundSignalReceiver::OnSignal(const SoundSignalData& param) {
  // The component acts as a switch: PlaySound is static and does not use this instance, but
  // without one on the object nothing plays.
  if (!Playing() || !_soundPlayer) return;
  _Play(param.SoundToPlay(), param.assetCacheType);
}

void SoundSignalReceiver::_Play(int soundId, Drovane::AssetCacheType cacheType) {
  Drovane::SoundPlayer::PlaySound(soundId, cacheType);
}

}  // namespace VantrelPuzzle
