/*
 * Hands out one cached wait object per duration, building it on first request.
 */
#include "framework/core/WaitForSecondHolder.h"

namespace Drovane {

const Engine::WaitForSeconds& WaitForSecondHolder::WaitForSeconds(float seconds) {
  auto it = _timeInterval.find(seconds);
  if (it == _timeInterval.end()) it = _timeInterval.emplace(seconds, Engine::WaitForSeconds(seconds)).first;
  // Rehashing an unordered_map leaves its elements in place, so earlier references survive later
  // insertions.
  return it->second;
}

}  // namespace Drovane
