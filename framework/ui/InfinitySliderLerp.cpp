/*
 * Eases _targetValue towards a clamped goal, one step a frame, in a coroutine that each new
 * request restarts from the current value.
 */
#include "framework/ui/InfinitySliderLerp.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/core/Mathf.h"

namespace Drovane {

void InfinitySliderLerp::_ChangeTargetValue(float targetValue) {
  _lerpTargetValue = Engine::Mathf::Clamp(targetValue, _minValue, _maxValue);
  _targetValue = _currentValue;
  if (_coSetValueOnLerp->IsRunning()) StopCoroutine(*_coSetValueOnLerp);
  *_coSetValueOnLerp = StartCoroutine(_SetValueOnLerp());
}

Engine::Routine InfinitySliderLerp::_SetValueOnLerp() {
  while (std::fabs(_targetValue - _lerpTargetValue) >= _endReachTolerance) {
    // At speedRatio 5 and a 0.02 s frame, a tenth of the remaining gap is closed: 0 to 100 gives
    // 10, then 19. Clamp01 keeps a long frame from overshooting.
    _targetValue += (_lerpTargetValue - _targetValue) * Engine::Mathf::Clamp01(speedRatio * Engine::Time::deltaTime());
    co_yield nullptr;
  }
  _targetValue = _lerpTargetValue;
}

}  // namespace Drovane
