/*
 * Registers a control track kind whose clips are parsed and resolved on the spot when their
 * playable is created; the parsed asset is a temporary, so this code keeps nothing between builds.
 */
#include "battle/staging/AttachedControlTrack.h"

#include "battle/staging/AttachedControlPlayableAsset.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"

namespace VantrelPuzzle::Battle {

void AttachedControlTrack::Register() {
  Engine::TimelineTrackKind kind;
  kind.control = true;
  kind.createPlayable = [](Engine::PlayableDirector& director, const Engine::TimelineTrack&,
                           const Engine::TimelineClip& clip) {
    AttachedControlPlayableAsset::FromClip(clip).CreatePlayable(director, clip);
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle::Battle
