#include "battle/staging/StagingTrackKinds.h"

#include "battle/staging/AttachedControlTrack.h"
#include "story/timeline/FullBodyBipedIKTrack.h"
#include "story/timeline/HitSignalMixerBehaviour.h"

namespace VantrelPuzzle::Battle {

void RegisterStagingTrackKinds() {
  HitSignalMixerBehaviour::Register();
  FullBodyBipedIKTrack::Register();
  AttachedControlTrack::Register();
}

}  // namespace VantrelPuzzle::Battle
