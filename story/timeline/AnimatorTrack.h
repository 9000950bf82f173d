#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "story/timeline/BaseCommandTrack.h"

namespace VantrelPuzzle {

// An animator clip at run time: the trigger it raises.
class AnimatorBehaviour : public BaseCommandBehaviour {
 public:
  int triggerHash = 0;
};

// An animator clip as authored: {"start", "duration", "trigger": name or
// "triggerHash": n, "must"}.
class AnimatorClip : public BaseCommandClip {
 public:
  AnimatorBehaviour template_;
  int triggerHash = 0;
  static AnimatorClip FromTimelineClip(const Engine::TimelineClip& clip);
  // The clip's data and hash copied into the template; the behaviour a copy of it.
  AnimatorBehaviour CreatePlayable();
};

// Raises each clip's trigger once, by the command tracks' firing test, in
// input order, on the controller bound at that evaluation.
class AnimatorMixerBehaviour final : public BaseCommandMixerBehaviour {
 public:
  std::vector<AnimatorBehaviour> inputs;
  void ProcessFrame(Engine::PlayableDirector& director, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                    double previous, double time) override;
  // The controller of the last evaluation, or null.
  Engine::Animator* animator() const { return _animator.Get(); }

 private:
  void _LaunchTrigger(int triggerHash);
  Engine::Ref<Engine::Animator> _animator;
};

// The timeline track kind "animator", bound to an animator.
class AnimatorTrack : public BaseCommandTrack {
 public:
  static constexpr const char* Kind = "animator";
  enum class CharacterType { None = 0, Rider = 1, Mount = 2 };
  enum class MountType { None = 0, Bull = 1, Horse = 2, Sheep = 3, Boar = 4 };
  enum class RiderType { None = 0, MuscleMan = 1, Lady = 2, DandyMan = 3, Girl = 4 };
  // Which character the track animates; read by nothing at run time.
  struct Settings {
    CharacterType characterType = CharacterType::Mount;
    MountType mountType = MountType::None;
    RiderType riderType = RiderType::None;
  };
  // A mount clears the rider type, a rider the mount type, none both.
  static Settings Normalise(Settings settings);
  // Idempotent.
  static void Register();
};

}  // namespace VantrelPuzzle
