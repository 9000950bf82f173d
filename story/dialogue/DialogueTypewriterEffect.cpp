/*
 * Reveals text one code point at a time and plays a clip for each visible one. StartTyping splits
 * the text and resets the count and clock, Update advances the count by elapsed real time, and
 * Shown joins the revealed part. Awake takes the sound manager's channel and starts loading clips
 * without waiting, so letters typed before they arrive use whatever clips the component already
 * has.
 */
#include "story/dialogue/DialogueTypewriterEffect.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/sound/SoundList.h"
#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::Dialogue {

namespace {

std::vector<std::string> CodePoints(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of a UTF-8 sequence: 0xEA >> 4 is 0xE, so a Korean syllable
    // becomes one 3-byte entry. A byte that is no valid lead stands alone.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short by the end of the text takes only the bytes left.
    n = std::min(n, text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

void DialogueTypewriterEffect::Awake() {
  auto* sound = Drovane::SoundManager::Instance.Get();
  if (!sound) return;
  audioSource = sound->audioSource_SFX_Effect;
  _RegisterTextSound(Engine::Ref<DialogueTypewriterEffect>(this)).Forget();
}

// Static and given a Ref instead of using `this`, because the component may be destroyed while a
// clip loads.
Engine::Task<> DialogueTypewriterEffect::_RegisterTextSound(Engine::Ref<DialogueTypewriterEffect> self) {
  const Drovane::SoundList* list = Drovane::SoundList::Instance.Get();
  if (!list) co_return;
  const auto* entries = list->getClips(static_cast<int>(Drovane::AUDIO_EVENT_SFX_Effect::다이얼로그_텍스트));
  if (!entries) co_return;
  // The GUIDs are copied before the first await, so no pointer into the sound list is used after a
  // suspension.
  std::vector<std::string> guids;
  for (const auto& entry : *entries)
    if (entry.clip && !entry.clip->AssetGUID().empty()) guids.push_back(entry.clip->AssetGUID());
  std::vector<Engine::AudioClipPtr> loaded;
  for (const std::string& guid : guids) {
    Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
    if (!assets) co_return;
    std::shared_ptr<Engine::AudioClip> clip;
    try {
      Engine::Task<std::shared_ptr<Engine::AudioClip>> load =
          assets->LoadAssetAsync<Engine::AudioClip>(guid, Drovane::AssetCacheType::Overall);
      clip = co_await load;
    } catch (const std::exception& e) {
      Engine::Log::Warning(std::string("dialogue: text sound ") + guid + " did not load: " + e.what());
    }
    // A clip that did not load is left out: an empty entry among the alternates would leave letters unvoiced.
    if (clip) loaded.push_back(std::move(clip));
  }
  DialogueTypewriterEffect* typewriter = self.Get();
  if (!typewriter || loaded.empty()) co_return;
  // Must come before the next line, which moves the vector away.
  typewriter->audioClip = loaded.front();
  typewriter->alternateAudioClips = std::move(loaded);
}

void DialogueTypewriterEffect::StartTyping(const std::string& text) {
  _codePoints = CodePoints(text);
  _shown = 0;
  _elapsed = 0;
}

// The rest of the text shows at once and unvoiced, since Update returns early when nothing is
// left.
void DialogueTypewriterEffect::Stop() { _shown = _codePoints.size(); }

std::string DialogueTypewriterEffect::Shown() const {
  std::string out;
  for (size_t i = 0; i < _shown && i < _codePoints.size(); ++i) out += _codePoints[i];
  return out;
}

float DialogueTypewriterEffect::SecondsToShow(const std::string& text, float cps) {
  return cps > 0 ? static_cast<float>(CodePoints(text).size()) / cps : 0.0f;
}

void DialogueTypewriterEffect::Update() {
  if (!IsPlaying()) return;
  // Real time: the story reads on while a battle is slowed down.
  _elapsed += Engine::Time::unscaledDeltaTime();
  // Counts from the start of the text, not from the last frame: 0.125 s at 40 per second makes 5
  // due. A rate of zero or less makes the whole text due.
  const auto due =
      charactersPerSecond > 0 ? static_cast<size_t>(std::floor(_elapsed * charactersPerSecond)) : _codePoints.size();
  for (; _shown < _codePoints.size() && _shown < due; ++_shown) {
    const std::string& cp = _codePoints[_shown];
    // The loop step still counts the blank as shown; only its sound is skipped.
    if (cp == " " || cp == "\n" || cp == "\t") continue;
    Engine::AudioSource* source = audioSource.Get();
    if (!source) continue;
    // One alternate needs no draw, which keeps the shared generator's sequence
    // (and the battles that share it) as it was.
    if (alternateAudioClips.size() == 1)
      source->PlayOneShot(alternateAudioClips.front());
    else if (!alternateAudioClips.empty())
      source->PlayOneShot(alternateAudioClips[static_cast<size_t>(
          Engine::Random::Range(0, static_cast<int32_t>(alternateAudioClips.size())))]);
    else if (audioClip)
      source->PlayOneShot(audioClip);
  }
}

}  // namespace VantrelPuzzle::Dialogue
