#include "story/timeline/FullBodyBipedIKTrack.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/RigConstraints.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"

namespace VantrelPuzzle {

void FullBodyBipedIKTrack::Register() {
  Engine::TimelineTrackKind kind;
  kind.evaluate = [](Engine::PlayableDirector& director, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                     double, double time) {
    auto* solver = bound ? bound->GetComponent<Engine::BodyIkSolver>() : nullptr;
    if (!solver) return;
    for (const Engine::TimelineClip& clip : track.clips) {
      if (time < clip.start || time > clip.start + clip.duration) continue;
      const int effector = static_cast<int>(clip.Number("effector", -1));
      if (effector < 0 || effector >= Engine::BodyIkSolver::EffectorCount) continue;
      Engine::BodyIkSolver::EffectorState& state = solver->effectors[effector];
      auto reference = clip.texts.find("reference");
      Engine::GameObject* target =
          reference == clip.texts.end() ? nullptr : director.GetReferenceValue(reference->second);
      state.target = target ? target->transform() : nullptr;
      state.positionWeight = static_cast<float>(clip.Number("positionWeight"));
    }
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle
