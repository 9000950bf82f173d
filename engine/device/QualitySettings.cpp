/*
 * Keeps the level names, the current index and the last expensive-changes flag in one static
 * state. Both ways of changing the level or the names go through Clamp, so the index stays inside
 * the list.
 */
#include "engine/device/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct QualityState {
  std::vector<std::string> names{"Low", "Medium", "High"};
  int level = 1;
  bool expensive = false;
};

QualityState& State() {
  static QualityState state;
  return state;
}

// Needs at least one name, or the upper bound would be -1, below the lower; SetNames keeps this
// true by refusing an empty list.
int Clamp(int level) { return std::clamp(level, 0, static_cast<int>(State().names.size()) - 1); }

}  // namespace

int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int level) {
  int clamped = Clamp(level);
  if (clamped != level)
    Log::Warningf("quality: level {} out of range 0..{}; using {}", level, State().names.size() - 1, clamped);
  State().level = clamped;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  // The one-argument overload leaves the flag as it was.
  SetQualityLevel(level);
  State().expensive = applyExpensiveChanges;
}

bool QualitySettings::LastAppliedExpensiveChanges() { return State().expensive; }

const std::vector<std::string>& QualitySettings::Names() { return State().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) {
    Log::Warning("quality: empty list of level names refused");
    return;
  }
  State().names = std::move(names);
  // Must follow the new list: level 2 with two names left becomes 1.
  State().level = Clamp(State().level);
}

void QualitySettings::ResetForTests() { State() = QualityState{}; }

}  // namespace Engine
