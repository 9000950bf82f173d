/*
 * Raises animator triggers from timeline clips. Register installs a mixer factory, which turns
 * each clip into a behaviour with its trigger hash and timing. On each evaluation ProcessFrame
 * takes the animator from the bound object and sets the trigger of every clip whose start has just
 * been reached.
 */
#include "story/timeline/AnimatorTrack.h"

#include "engine/GameObject.h"
#include "story/timeline/CommandClipHash.h"

namespace VantrelPuzzle {

AnimatorClip AnimatorClip::FromTimelineClip(const Engine::TimelineClip& clip) {
  AnimatorClip out;
  out._ReadClipData(clip);
  out.triggerHash = CommandClipHash(clip, "trigger", "triggerHash");
  return out;
}

AnimatorBehaviour AnimatorClip::CreatePlayable() {
  template_.clipData = clipData.value_or(BaseClipData{});
  template_.triggerHash = triggerHash;
  return template_;
}

void AnimatorMixerBehaviour::ProcessFrame(Engine::PlayableDirector&, const Engine::TimelineTrack&,
                                          Engine::GameObject* bound, double previous, double time) {
  _animator = bound ? bound->GetComponent<Engine::Animator>() : nullptr;
  if (!_animator) return;
  for (const AnimatorBehaviour& input : inputs) {
    // For a clip from 1 to 2, a step from 0.9 to 1.0 fires, and the next step from 1.0 does not. A
    // step from 0.9 to 2.5 fires only with `must`. Moving back before 1 lets the clip fire again.
    if (!_CheckCommandExecutable(input.clipData, time, previous)) continue;
    // A trigger's reaction may have destroyed the controller.
    if (!_animator) return;
    _LaunchTrigger(input.triggerHash);
  }
}

void AnimatorMixerBehaviour::_LaunchTrigger(int triggerHash) {
  if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(triggerHash);
}

// Works on its own copy: a Mount with Horse and Lady comes back with Horse and None.
AnimatorTrack::Settings AnimatorTrack::Normalise(Settings settings) {
  switch (settings.characterType) {
    case CharacterType::Mount:
      settings.riderType = RiderType::None;
      break;
    case CharacterType::Rider:
      settings.mountType = MountType::None;
      break;
    case CharacterType::None:
      settings.riderType = RiderType::None;
      settings.mountType = MountType::None;
      break;
  }
  return settings;
}

void AnimatorTrack::Register() {
  Engine::TimelineTrackKind kind;
  kind.createMixer = [](Engine::PlayableDirector&, const Engine::TimelineTrack& track) {
    return _CreateTrackMixer<AnimatorClip, AnimatorMixerBehaviour>(track);
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle
