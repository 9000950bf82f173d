/*
 * Shows a value as stacked layers of _sectionSize: the front bar fills for the current layer and
 * the back image takes the colour of the layer beneath. AddValue and ChangeValue set only the
 * target; LateUpdate notices the difference and _ValueUpdate redraws and makes the current value
 * equal to it. Nothing happens unless Awake found all four references and a colour.
 */
#include "framework/ui/InfinitySlider.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "framework/ui/GaugeLayers.h"

namespace Drovane {

void InfinitySlider::Awake() {
  _isInit = frontSlider.IsAssigned() && frontSliderImage.IsAssigned() && backSlider.IsAssigned() &&
            backSliderImage.IsAssigned() && !colors.empty();
}

void InfinitySlider::Start() {
  if (!_isInit) return;
  _currentValue = _targetValue;
  // Draws the first state directly, because LateUpdate sees no difference yet.
  _ValueUpdate(true);
}

void InfinitySlider::LateUpdate() {
  if (!_isInit) return;
  if (std::fabs(_targetValue - _currentValue) >= GaugeLayers::Tolerance) _ValueUpdate(true);
}

void InfinitySlider::AddValue(float amount) {
  if (!_isInit) return;
  _ChangeTargetValue(_currentValue + amount);
}

void InfinitySlider::ChangeValue(float targetValue) {
  if (!_isInit) return;
  _ChangeTargetValue(targetValue);
}

void InfinitySlider::_ValueUpdate(bool sendValueChangedNotify) {
  // A target of 250 with sections of 100 fills half the bar, with colour index 3 in front and 2
  // behind, before wrapping.
  if (Engine::Slider* front = frontSlider.Get()) front->SetValue(GaugeLayers::Fill(_targetValue, _sectionSize));
  if (Engine::Image* image = frontSliderImage.Get()) image->color = _GetSliderColor(_targetValue);
  if (Engine::Image* image = backSliderImage.Get()) image->color = _GetSliderColor(_targetValue - _sectionSize);
  _currentValue = _targetValue;
  if (sendValueChangedNotify) OnValueUpdated();
}

Engine::Color InfinitySlider::_GetSliderColor(float v) const {
  if (colors.empty()) return Engine::Color::black();
  const size_t count = colors.size();
  if (v > 0.0f) {
    auto n = static_cast<size_t>(v / _sectionSize);
    return colors[(n + 1) % count];
  }
  // A one-colour list has no second entry: the index wraps instead.
  return colors[(_targetValue >= _sectionSize ? 1u : 0u) % count];
}

void InfinitySlider::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(frontSlider);
  map.Remap(frontSliderImage);
  map.Remap(backSlider);
  map.Remap(backSliderImage);
}

}  // namespace Drovane
