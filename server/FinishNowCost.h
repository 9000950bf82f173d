#pragma once
#include <cstdint>

namespace VantrelPuzzle::StandIn {

// Ten minutes of a running timer (a building's level-up, a craft, a station
// mission) cost `constant` diamonds (ImmediatelyCompleteConstant) to finish
// now; a started ten minutes counts whole. Nothing left costs nothing.
constexpr int64_t kFinishNowStepMs = 600'000;

constexpr int64_t FinishNowCost(int64_t remainingMs, int64_t constant) {
  if (remainingMs <= 0) return 0;
  return (remainingMs + kFinishNowStepMs - 1) / kFinishNowStepMs * constant;
}

}  // namespace VantrelPuzzle::StandIn
