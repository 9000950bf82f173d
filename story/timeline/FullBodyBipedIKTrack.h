#pragma once

namespace VantrelPuzzle {

// The timeline track kind "fullBodyIk": bound to an object carrying the
// full-body solver, each clip drives one effector while the time is inside
// it: {"effector": 5, "positionWeight": 1, "reference": "<exposed name>"}.
// Overlapping clips are applied in order (no cross-fade); when the time
// leaves every clip the effectors keep what they were last given.
class FullBodyBipedIKTrack {
 public:
  static constexpr const char* Kind = "fullBodyIk";
  // Idempotent.
  static void Register();
};

}  // namespace VantrelPuzzle
