#include "story/timeline/HitSignalMixerBehaviour.h"

#include "character/CharacterBase.h"
#include "engine/GameObject.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"

namespace VantrelPuzzle {

bool HitSignalMixerBehaviour::CheckCommandExecutable(double start, double end, bool must, double previous,
                                                     double time) {
  const bool before = previous < start || (previous == 0.0 && start == 0.0);
  return before && time > start && (must || time <= end);
}

void HitSignalMixerBehaviour::Register() {
  Engine::TimelineTrackKind kind;
  kind.evaluate = [](Engine::PlayableDirector&, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                     double previous, double time) {
    auto* character = bound ? bound->GetComponent<GameItem::CharacterBase>() : nullptr;
    if (!character) return;
    Engine::Ref<GameItem::CharacterBase> alive(character);
    for (const Engine::TimelineClip& clip : track.clips) {
      const bool must = clip.Number("must", 1.0) != 0.0;
      if (!CheckCommandExecutable(clip.start, clip.start + clip.duration, must, previous, time)) continue;
      if (!alive) return;
      character->HitSignal(static_cast<float>(clip.Number("hitRatio", 0.5)));
    }
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle
