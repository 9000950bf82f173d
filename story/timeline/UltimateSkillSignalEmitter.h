#pragma once
#include <string>

#include "engine/timeline/Director.h"

namespace VantrelPuzzle {

// The parameter of a special-skill signal.
struct UltimateSkillParameter {
  float HitDamageRatio = 0.0f;
  bool LaunchSkillAbility = false;
};

// A special-skill signal marker: a timeline marker whose param is an
// UltimateSkillParameter.
class UltimateSkillSignalEmitter {
 public:
  static constexpr const char* Signal = "UltimateSkillSignal";
  static Engine::TimelineMarker Make(float time, UltimateSkillParameter parameter = {}) {
    return Engine::TimelineMarker{time, Signal, parameter};
  }
};

}  // namespace VantrelPuzzle
