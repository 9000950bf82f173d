#pragma once

namespace VantrelPuzzle {

// The timeline track kind "hitSignal", bound to a character: each clip
// ({"hitRatio": 0.5, "must": true}) calls CharacterBase::HitSignal once, on
// the evaluation that carries the time past its start; with `must` cleared
// it is dropped when that evaluation already lies beyond the clip's end. A
// clip without a duration lasts 0.1 s.
class HitSignalMixerBehaviour {
 public:
  static constexpr const char* Kind = "hitSignal";
  // The command tracks' firing test (BaseCommandMixerBehaviour).
  static bool CheckCommandExecutable(double start, double end, bool must, double previous, double time);
  // Idempotent.
  static void Register();
};

}  // namespace VantrelPuzzle
