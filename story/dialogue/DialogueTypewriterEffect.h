#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeName.h"

namespace Engine {
class AudioSource;
}

namespace VantrelPuzzle::Dialogue {

// The dialogue's letter-by-letter reveal: `charactersPerSecond` code points
// per real second, each non-blank one voiced by `audioClip` or, when there
// are some, one of `alternateAudioClips` chosen by the engine's random.
// Created while the sound manager lives, it plays on the manager's effect
// channel and takes every clip of the sound event 4100 (the dialogue's text
// sound): all as the alternates, the first as `audioClip`.
class DialogueTypewriterEffect : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Dialogue, DialogueTypewriterEffect)
  ENGINE_COMPONENT(DialogueTypewriterEffect)

  float charactersPerSecond = 40.0f;
  Engine::Ref<Engine::AudioSource> audioSource;
  Engine::AudioClipPtr audioClip;
  std::vector<Engine::AudioClipPtr> alternateAudioClips;

  void StartTyping(const std::string& text);
  void Stop();
  bool IsPlaying() const { return _shown < _codePoints.size(); }
  // The text revealed so far.
  std::string Shown() const;
  // Real seconds until all of `text` is shown at `cps`.
  static float SecondsToShow(const std::string& text, float cps = 40.0f);

 protected:
  void Awake() override;
  void Update() override;

 private:
  static Engine::Task<> _RegisterTextSound(Engine::Ref<DialogueTypewriterEffect> self);

  std::vector<std::string> _codePoints;
  size_t _shown = 0;
  float _elapsed = 0;
};

}  // namespace VantrelPuzzle::Dialogue
