/*
 * Calls the registration of each track kind and signal payload that staged timelines may contain.
 * It keeps no state of its own, so repeated calls rely on each Register accepting them.
 */
#include "battle/staging/StagingTrackKinds.h"

#include "battle/staging/AttachedControlTrack.h"
#include "story/timeline/AnimatorStateTrack.h"
#include "story/timeline/AnimatorTrack.h"
#include "story/timeline/FullBodyBipedIKTrack.h"
#include "story/timeline/HitSignalTrack.h"
#include "story/timeline/SoundSignalReceiver.h"
#include "story/timeline/UltimateSkillSignalEmitter.h"

namespace VantrelPuzzle::Battle {

void RegisterStagingTrackKinds() {
  HitSignalTrack::Register();
  FullBodyBipedIKTrack::Register();
  AttachedControlTrack::Register();
  AnimatorTrack::Register();
  AnimatorStateTrack::Register();
  // These last two are signal payloads, not tracks.
  SoundSignalData::Register();
  UltimateSkillParameter::Register();
}

}  // namespace VantrelPuzzle::Battle
