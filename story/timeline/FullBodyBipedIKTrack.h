#pragma once
#include <span>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/RigConstraints.h"

namespace VantrelPuzzle {

// One clip's settings: the effector it drives (Body 0 ... RightFoot 8), its
// target and its weights at full clip weight.
struct FullBodyBipedIKBehaviour {
  int effector = 0;
  Engine::Ref<Engine::Transform> target;
  float positionWeight = 0.0f;
  float rotationWeight = 0.0f;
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
