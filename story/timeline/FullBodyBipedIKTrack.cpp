/*
 * Drives the effectors of a full-body IK solver from timeline clips. On each evaluation the
 * registered function finds the solver on the bound object, reads the clips into behaviours,
 * resolves their targets through the director and hands them with their input weights to a mixer.
 * The mixer picks up to two active clips and either cross-fades them on one effector or writes
 * each to its own.
 */
#include "story/timeline/FullBodyBipedIKTrack.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"

namespace VantrelPuzzle {

void FullBodyBipedIKMixerBehaviour::ProcessFrame(Engine::BodyIkSolver& solver,
                                                 std::span<const FullBodyBipedIKBehaviour> inputs,
                                                 std::span<const float> weights) {
  // The slots point into the caller's `inputs`, so they are cleared here and mean nothing once
  // that storage changes.
  _blend[0] = _blend[1] = nullptr;
  const size_t count = std::min(inputs.size(), weights.size());
  for (size_t i = 0; i < count; ++i) {
    if (weights[i] <= 0.0f) continue;
    // The first active clip keeps slot 0 and each later one lands in slot 1.
    const int slot = _blend[0] ? 1 : 0;
    _blend[slot] = &inputs[i];
    _weights[slot] = weights[i];
  }
  if (!_blend[0]) return;
  auto valid = [](int e) { return e >= 0 && e < Engine::BodyIkSolver::EffectorCount; };
  const FullBodyBipedIKBehaviour& a = *_blend[0];
  if (_blend[1] && _blend[1]->effector == a.effector && valid(a.effector)) {
    const FullBodyBipedIKBehaviour& b = *_blend[1];
    Engine::BodyIkSolver::EffectorState& e = solver.effectors[a.effector];
    // Only the second clip's weight sets the blend. With position weights 1 and 0.5 and a second
    // weight of 0.25, the result is 1 + (0.5 - 1) * 0.25 = 0.875.
    const float f = std::clamp(_weights[1], 0.0f, 1.0f);
    Engine::Transform* ta = a.target.Get();
    Engine::Transform* tb = b.target.Get();
    // A shared target is passed on as it is. Two different ones clear it, and the position and
    // rotation between them are written instead.
    e.target = ta == tb ? ta : nullptr;
    const bool interpolate = !e.target && ta && tb;
    if (a.positionWeight != 0.0f || b.positionWeight != 0.0f) {
      if (interpolate) e.position = Engine::Vector3::Lerp(ta->position(), tb->position(), f);
      e.positionWeight = a.positionWeight + (b.positionWeight - a.positionWeight) * f;
    } else {
      e.positionWeight = 0.0f;
    }
    if (a.rotationWeight == 0.0f && b.rotationWeight == 0.0f) {
      e.rotationWeight = 0.0f;
      return;
    }
    // Normalised linear interpolation of the two rotations.
    if (interpolate) e.rotation = Engine::Quaternion::Lerp(ta->rotation(), tb->rotation(), f);
    e.rotationWeight = a.rotationWeight + (b.rotationWeight - a.rotationWeight) * f;
    return;
  }
  for (int slot = 0; slot < 2; ++slot) {
    const FullBodyBipedIKBehaviour* clip = _blend[slot];
    if (!clip || !valid(clip->effector)) continue;
    Engine::BodyIkSolver::EffectorState& e = solver.effectors[clip->effector];
    e.target = clip->target.Get();
    // Without a cross-fade the clip's own weight scales the effector: 0.8 at input weight 0.5
    // gives 0.4.
    e.positionWeight = clip->positionWeight * _weights[slot];
    e.rotationWeight = clip->rotationWeight * _weights[slot];
  }
}

FullBodyBipedIKClip FullBodyBipedIKClip::FromClip(const Engine::TimelineClip& clip) {
  FullBodyBipedIKClip c;
  // A clip that names no effector gets -1, which the mixer's range test skips.
  c.template_.effector = static_cast<int>(clip.Number("effector", -1));
  c.template_.positionWeight = static_cast<float>(clip.Number("positionWeight"));
  c.template_.rotationWeight = static_cast<float>(clip.Number("rotationWeight"));
  if (auto it = clip.texts.find("reference"); it != clip.texts.end()) c.reference = it->second;
  return c;
}

FullBodyBipedIKBehaviour FullBodyBipedIKClip::CreatePlayable(const Engine::PlayableDirector& director) const {
  FullBodyBipedIKBehaviour b = template_;
  Engine::GameObject* target = reference.empty() ? nullptr : director.GetReferenceValue(reference);
  b.target = target ? target->transform() : nullptr;
  return b;
}

void FullBodyBipedIKTrack::Register() {
  Engine::TimelineTrackKind kind;
  kind.evaluate = [](Engine::PlayableDirector& director, const Engine::TimelineTrack& track, Engine::GameObject* bound,
                     double, double time) {
    auto* solver = bound ? bound->GetComponent<Engine::BodyIkSolver>() : nullptr;
    if (!solver || track.clips.empty()) return;
    // Kept between evaluations so a steady timeline allocates nothing.
    thread_local std::vector<FullBodyBipedIKBehaviour> inputs;
    thread_local std::vector<float> weights;
    track.InputWeights(time, weights);
    // Sized to the clips on every call, because the vector is shared by all tracks of this kind
    // evaluated on the thread.
    inputs.resize(track.clips.size());
    // Clips are read and references resolved on every evaluation, so a changed reference takes
    // effect at the next one.
    for (size_t i = 0; i < track.clips.size(); ++i)
      inputs[i] = FullBodyBipedIKClip::FromClip(track.clips[i]).CreatePlayable(director);
    FullBodyBipedIKMixerBehaviour mixer;
    mixer.ProcessFrame(*solver, inputs, weights);
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle
