#include "story/dialogue/DialogueTypewriterEffect.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::Dialogue {

namespace {

std::vector<std::string> CodePoints(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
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
  if (audioClip || !alternateAudioClips.empty()) return;
  // Unvoiced by the scene: the dialogue's text sound event.
  Engine::Ref<DialogueTypewriterEffect> self(this);
  sound->LoadClip(
      static_cast<int>(Drovane::AUDIO_EVENT_SFX_Effect::다이얼로그_텍스트),
      [self](Engine::AudioClipPtr clip) {
        if (DialogueTypewriterEffect* t = self.Get(); t && !t->audioClip) t->audioClip = std::move(clip);
      },
      Drovane::AssetCacheType::Overall);
}

void DialogueTypewriterEffect::StartTyping(const std::string& text) {
  _codePoints = CodePoints(text);
  _shown = 0;
  _elapsed = 0;
}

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
  const auto due =
      charactersPerSecond > 0 ? static_cast<size_t>(std::floor(_elapsed * charactersPerSecond)) : _codePoints.size();
  for (; _shown < _codePoints.size() && _shown < due; ++_shown) {
    const std::string& cp = _codePoints[_shown];
    if (cp == " " || cp == "\n" || cp == "\t") continue;
    Engine::AudioSource* source = audioSource.Get();
    if (!source) continue;
    if (!alternateAudioClips.empty())
      source->PlayOneShot(alternateAudioClips[static_cast<size_t>(
          Engine::Random::Range(0, static_cast<int32_t>(alternateAudioClips.size())))]);
    else if (audioClip)
      source->PlayOneShot(audioClip);
  }
}

}  // namespace VantrelPuzzle::Dialogue
