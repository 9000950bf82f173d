/*
 * Registers a track evaluator that turns clips into hits on the bound character. The evaluator
 * keeps no state: whether a clip fires depends on its data and on the previous and current time
 * passed in. Each clip goes through the shared command firing test before HitSignal is called.
 */
#include "story/timeline/HitSignalMixerBehaviour.h"

#include "engine/GameObject.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"
#include "gameui/character/CharacterBase.h"
#include "story/timeline/BaseCommandTrack.h"

namespace VantrelPuzzle {

// The local clip carries just the start, and the data points at it for the length of this call.
// Start 2.0 and end 2.5 give a duration of 0.5.
bool HitSignalMixerBehaviour::CheckCommandExecutable(double start, double end, bool must, double previous,
                                                     double time) {
  Engine::TimelineClip clip;
  clip.start = static_cast<float>(start);
  return BaseCommandMixerBehaviour::_CheckCommandExecutable(BaseClipData{must, &clip, end - start}, time, previous);
}

void HitSignalMixerBehaviour::Register() {
  Engine::TimelineTrackKind kind;
  kind.evaluate = [](Engine::PlayableDirector&, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                     double previous, double time) {
    auto* character = bound ? bound->GetComponent<GameItem::CharacterBase>() : nullptr;
    if (!character) return;
    // A hit can destroy the character, so this reference is tested before each further hit instead
    // of the raw pointer.
    Engine::Ref<GameItem::CharacterBase> alive(character);
    for (const Engine::TimelineClip& clip : track.clips) {
      // A clip authored without a duration lasts 0.1 s.
      BaseClipData data = BaseCommandTrack::ClipData(clip);
      if (clip.duration <= 0.0f) data.duration = 0.1;
      if (!BaseCommandMixerBehaviour::_CheckCommandExecutable(data, time, previous)) continue;
      if (!alive) return;
      character->HitSignal(static_cast<float>(clip.Number("hitRatio", 0.5)));
    }
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle
