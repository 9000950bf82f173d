#include "story/timeline/AnimatorTrack.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"
#include "story/timeline/BaseCommandTrack.h"

namespace VantrelPuzzle {

namespace {

// A named field hashed as the animator hashes names, else the stored hash.
int Hash(const Engine::TimelineClip& clip, const char* nameKey, const char* hashKey) {
  if (auto it = clip.texts.find(nameKey); it != clip.texts.end()) return Engine::Animator::StringToHash(it->second);
  return static_cast<int>(clip.Number(hashKey));
}

}  // namespace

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
  kind.evaluate = [](Engine::PlayableDirector&, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                     double previous, double time) {
    auto* animator = bound ? bound->GetComponent<Engine::Animator>() : nullptr;
    if (!animator) return;
    Engine::Ref<Engine::Animator> alive(animator);
    for (const Engine::TimelineClip& clip : track.clips) {
      if (!BaseCommandMixerBehaviour::_CheckCommandExecutable(BaseCommandTrack::ClipData(clip), time, previous))
        continue;
      if (!alive) return;
      animator->SetTrigger(Hash(clip, "trigger", "triggerHash"));
    }
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

void AnimatorStateTrack::Register() {
  Engine::TimelineTrackKind kind;
  kind.evaluate = [](Engine::PlayableDirector&, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                     double previous, double time) {
    auto* animator = bound ? bound->GetComponent<Engine::Animator>() : nullptr;
    if (!animator) return;
    Engine::Ref<Engine::Animator> alive(animator);
    for (const Engine::TimelineClip& clip : track.clips) {
      if (!alive) return;
      const BaseClipData data = BaseCommandTrack::ClipData(clip);
      if (BaseCommandMixerBehaviour::_IsFirstStepIn(data, time, previous)) {
        // As far into the state as the timeline is past the clip's start.
        animator->Play(Hash(clip, "state", "stateHash"));
        animator->Update(static_cast<float>(time - data.start()));
      } else if (BaseCommandMixerBehaviour::_IsDuring(data, time)) {
        animator->Update(static_cast<float>(time - previous));
      }
    }
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle
