#pragma once
#include <unordered_map>

#include "engine/Wait.h"

namespace Drovane {

// Shared wait objects, so routines that wait often allocate nothing: one per
// distinct number of seconds, kept for the run (keys compare by exact float value).
class WaitForSecondHolder {
 public:
  static inline const Engine::WaitForEndOfFrame WaitForEndOfFrame{};
  static inline const Engine::WaitForFixedUpdate WaitForFixedUpdate{};

  // The returned reference stays valid for the run.
  static const Engine::WaitForSeconds& WaitForSeconds(float seconds);
  static size_t CachedCount() { return _timeInterval.size(); }

 private:
  static inline std::unordered_map<float, Engine::WaitForSeconds> _timeInterval;
};

}  // namespace Drovane
