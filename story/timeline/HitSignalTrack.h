#pragma once
#include <vector>

#include "engine/Ref.h"
#include "story/timeline/BaseCommandTrack.h"

namespace VantrelPuzzle {

namespace GameItem {
class CharacterBase;
}

// A hit clip at run time: the share of the attack it lands.
class HitSignalBehaviour : public BaseCommandBehaviour {
 public:
  float hitRatio = 0.5f;
};

// A hit clip as authored: {"start", "duration", "hitRatio": 0.5, "must"}.
class HitSignalClip : public BaseCommandClip {
 public:
  HitSignalBehaviour template_;
  float hitRatio = 0.5f;
  static HitSignalClip FromTimelineClip(const Engine::TimelineClip& clip);
  // The clip's data and ratio copied into the template; the behaviour a copy of it.
  HitSignalBehaviour CreatePlayable();
};

// Calls CharacterBase::HitSignal once per clip, by the command tracks' firing
// test, on the character bound at that evaluation.
class HitSignalMixerBehaviour final : public BaseCommandMixerBehaviour {
 public:
  std::vector<HitSignalBehaviour> inputs;
  void ProcessFrame(Engine::PlayableDirector& director, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                    double previous, double time) override;
  // The character of the last evaluation, or null.
  GameItem::CharacterBase* character() const { return _character.Get(); }

 private:
  void _LaunchHitSignal(float ratio);
  Engine::Ref<GameItem::CharacterBase> _character;
};

// The timeline track kind "hitSignal", bound to a character; a clip authored
// without a duration lasts 0.1 s.
class HitSignalTrack : public BaseCommandTrack {
 public:
  static constexpr const char* Kind = "hitSignal";
  static constexpr float NewClipDuration = 0.1f;
  // Idempotent.
  static void Register();
};

}  // namespace VantrelPuzzle
