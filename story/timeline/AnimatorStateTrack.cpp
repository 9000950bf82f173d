/*
 * Plays animator states from timeline clips by stepping the bound animator by hand. Register
 * installs a mixer factory, which reads each clip into a behaviour holding its state hash and
 * timing. ProcessFrame then looks the animator up afresh on each evaluation and compares the
 * current and previous times with every clip.
 */
#include "story/timeline/AnimatorStateTrack.h"

#include "engine/GameObject.h"
#include "story/timeline/CommandClipHash.h"

namespace VantrelPuzzle {

AnimatorStateClip AnimatorStateClip::FromTimelineClip(const Engine::TimelineClip& clip) {
  AnimatorStateClip out;
  out._ReadClipData(clip);
  out.stateHash = CommandClipHash(clip, "state", "stateHash");
  return out;
}

AnimatorStateBehaviour AnimatorStateClip::CreatePlayable() {
  template_.clipData = clipData.value_or(BaseClipData{});
  template_.stateHash = stateHash;
  return template_;
}

void AnimatorStateMixerBehaviour::ProcessFrame(Engine::PlayableDirector&, const Engine::TimelineTrack&,
                                               Engine::GameObject* bound, double previous, double time) {
  _animator = bound ? bound->GetComponent<Engine::Animator>() : nullptr;
  if (!_animator) return;
  for (const AnimatorStateBehaviour& input : inputs) {
    // Fetched again for each input, so the loop ends if an earlier step destroyed the controller.
    Engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // For a clip from 2 to 5, a step from 1.9 to 2.1 plays the state and advances it by 0.1. A
    // jump back from 6 to 4 also enters it, and advances it by 2.
    if (_IsFirstStepIn(input.clipData, time, previous)) {
      // As far into the state as the timeline is past the clip's start.
      animator->Play(input.stateHash);
      animator->Update(static_cast<float>(time - input.clipData.start()));
    } else if (_IsDuring(input.clipData, time)) {
      animator->Update(static_cast<float>(time - previous));
    }
  }
}

void AnimatorStateTrack::Register() {
  Engine::TimelineTrackKind kind;
  kind.createMixer = [](Engine::PlayableDirector&, const Engine::TimelineTrack& track) {
    return _CreateTrackMixer<AnimatorStateClip, AnimatorStateMixerBehaviour>(track);
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle
