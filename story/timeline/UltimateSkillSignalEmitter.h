#pragma once
#include <string>

#include "story/timeline/ParamSignalReceiver.h"

namespace VantrelPuzzle {

// The parameter of a special-skill signal.
struct UltimateSkillParameter {
  float HitDamageRatio = 0.0f;
  bool LaunchSkillAbility = false;

  std::string GetLogMessage() const;
  void PrintDebugLog() const {}
  // Marker params of the type "UltimateSkillParameter" (Idempotent).
  static void Register();
};

// A special-skill signal marker: its signal asset is "UltimateSkillSignal",
// its param an UltimateSkillParameter.
class UltimateSkillSignalEmitter : public ParamSignalEmitter<UltimateSkillParameter> {
 public:
  static constexpr const char* Signal = "UltimateSkillSignal";
  static Engine::TimelineMarker Make(float time, UltimateSkillParameter parameter = {}) {
    return ParamSignalEmitter<UltimateSkillParameter>::Make(time, Signal, parameter);
  }
};

}  // namespace VantrelPuzzle
