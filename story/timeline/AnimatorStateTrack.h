#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "story/timeline/BaseCommandTrack.h"

namespace VantrelPuzzle {

// An animator-state clip at run time: the state it plays.
class AnimatorStateBehaviour : public BaseCommandBehaviour {
 public:
  int stateHash = 0;
};

// An animator-state clip as authored: {"start", "duration", "state": name or
// "stateHash": n}.
class AnimatorStateClip : public BaseCommandClip {
 public:
  AnimatorStateBehaviour template_;
  int stateHash = 0;
  static AnimatorStateClip FromTimelineClip(const Engine::TimelineClip& clip);
  // The clip's data and hash copied into the template; the behaviour a copy of it.
  AnimatorStateBehaviour CreatePlayable();
};

// Drives the bound controller by hand, in step with the timeline: stepping
// into a clip plays its state and advances it by t - s; staying inside
// advances it by t - p, once per clip that holds the time. Nothing is undone
// when a clip ends or the timeline stops.
class AnimatorStateMixerBehaviour final : public BaseCommandMixerBehaviour {
 public:
  std::vector<AnimatorStateBehaviour> inputs;
  void ProcessFrame(Engine::PlayableDirector& director, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                    double previous, double time) override;
  // The controller of the last evaluation, or null.
  Engine::Animator* animator() const { return _animator.Get(); }

 private:
  Engine::Ref<Engine::Animator> _animator;
};

// The timeline track kind "animatorState", bound to an animator whose own
// update is off.
class AnimatorStateTrack : public BaseCommandTrack {
 public:
  static constexpr const char* Kind = "animatorState";
  // Idempotent.
  static void Register();
};

}  // namespace VantrelPuzzle
