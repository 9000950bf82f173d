/*
 * Shows one value from 0 to 1 on two stacked sliders, one of which jumps to the new value while
 * the other eases after it. SetValue replaces a running lerp, and the new one starts from the
 * _currentValue the old one reached. Inactive components skip the easing and are set at once.
 */
#include "framework/ui/SliderLerp.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/Time.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

namespace Drovane {

namespace {
constexpr float Tolerance = 9e-6f;
}

void SliderLerp::Show(Engine::Slider* slider, float value) {
  // Sets the bar without raising its change event.
  if (slider) slider->SetValueWithoutNotify(value);
}

void SliderLerp::ShowBoth(float value) {
  Show(sliderBack.Get(), value);
  Show(sliderFront.Get(), value);
}

void SliderLerp::SetValue(float targetValue, float instantSpeedRatio) {
  float t = Engine::Mathf::Clamp01(targetValue);
  _targetValue = t;
  if (_co->IsRunning()) StopCoroutine(*_co);
  if (!_isActive) {
    SetValueImmediate(t);
    return;
  }
  *_co = StartCoroutine(_Lerp(t, instantSpeedRatio));
}

// On a rise the back jumps to t and the front follows; on a fall the front jumps and the back
// follows. A direction that is not eased leaves _refLerpSlider empty, so the first pass of the
// loop sets both bars to t.
Engine::Routine SliderLerp::_Lerp(float t, float speed) {
  _refLerpSlider.Reset();
  _targetValueOnLerp = t;
  const bool rise = direction == LerpDirection::Increase || direction == LerpDirection::Both;
  const bool fall = direction == LerpDirection::Decrease || direction == LerpDirection::Both;
  if (t > _currentValue) {
    if (rise) {
      _refLerpSlider = sliderFront;
      Show(sliderBack.Get(), t);
    }
  } else if (t == _currentValue) {
    _currentValue = t;
    ShowBoth(t);
    co_return;
  } else if (fall) {
    _refLerpSlider = sliderBack;
    Show(sliderFront.Get(), t);
  }
  for (;;) {
    if (direction == LerpDirection::None || !_refLerpSlider.IsAssigned() ||
        std::fabs(_targetValueOnLerp - _currentValue) < Tolerance) {
      _currentValue = _targetValueOnLerp;
      ShowBoth(_currentValue);
      co_return;
    }
    // With speed 5 and a 0.02 s frame, going from 0.2 to 0.8 gives 0.26, then 0.314. The steps
    // keep shrinking, so the tolerance test above is what ends the loop.
    _currentValue += (_targetValueOnLerp - _currentValue) * Engine::Mathf::Clamp01(speed * Engine::Time::deltaTime());
    Show(_refLerpSlider.Get(), _currentValue);
    co_yield nullptr;
  }
}

void SliderLerp::SetValueImmediate(float targetValue) {
  float t = Engine::Mathf::Clamp01(targetValue);
  _currentValue = _targetValueOnLerp = _targetValue = t;
  ShowBoth(t);
  if (_co->IsRunning()) StopCoroutine(*_co);
}

// The range reaches past both ends and SetValue clamps it, so exactly 0 and exactly 1 come up too.
void SliderLerp::ForceSetRandomValue() { SetValue(Engine::Random::Range(-0.1f, 1.1f)); }
void SliderLerp::ForceSetRandomValueImmediate() { SetValueImmediate(Engine::Random::Range(-0.1f, 1.1f)); }

void SliderLerp::OnDestroy() {
  if (_co->IsRunning()) StopCoroutine(*_co);
  sliderBack.Reset();
  sliderFront.Reset();
  _refLerpSlider.Reset();
}

// _refLerpSlider is left out because each lerp picks it anew from these two.
void SliderLerp::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(sliderBack);
  map.Remap(sliderFront);
}

}  // namespace Drovane
