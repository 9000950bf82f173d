#pragma once
#include <span>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/RigConstraints.h"

namespace Engine {
class PlayableDirector;
struct TimelineClip;
}  // namespace Engine

namespace VantrelPuzzle {

// One clip's settings: the effector it drives (Body 0 ... RightFoot 8), its
// target and its weights at full clip weight.
struct FullBodyBipedIKBehaviour {
  int effector = 0;
  Engine::Ref<Engine::Transform> target;
  float positionWeight = 0.0f;
  float rotationWeight = 0.0f;
};

// A clip of the track: its settings and the scene reference of its target,
// resolved through the playing timeline's table when the clip is played.
struct FullBodyBipedIKClip {
  FullBodyBipedIKBehaviour template_;  // the clip's `template`; a keyword in C++
  std::string reference;

  static FullBodyBipedIKClip FromClip(const Engine::TimelineClip& clip);
  // A copy of the settings whose target is what `reference` names in
  // `director` (none when it names nothing).
  FullBodyBipedIKBehaviour CreatePlayable(const Engine::PlayableDirector& director) const;
};

// The timeline track kind "fullBodyIk", bound to an object carrying the
// full-body solver: {"effector": 5, "reference": "<exposed name>",
// "positionWeight": 1, "rotationWeight": 0.5}. Every evaluation writes the
// effectors of the active clips (input weight above 0), cross-fading two
// overlapping clips of one effector; when no clip is active the effectors
// keep what they were last given.
class FullBodyBipedIKTrack {
 public:
  static constexpr const char* Kind = "fullBodyIk";
  // Idempotent.
  static void Register();
};

// The track's mixer: the two active clips of an evaluation and their input
// weights (a third active clip replaces the second).
class FullBodyBipedIKMixerBehaviour {
 public:
  void ProcessFrame(Engine::BodyIkSolver& solver, std::span<const FullBodyBipedIKBehaviour> inputs,
                    std::span<const float> weights);

 private:
  const FullBodyBipedIKBehaviour* _blend[2] = {nullptr, nullptr};
  float _weights[2] = {0.0f, 0.0f};
};

}  // namespace VantrelPuzzle
