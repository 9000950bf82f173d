/*
 * Holds a gauge's value and decides when a subclass redraws it. A new value goes into
 * _targetValue, LateUpdate notices that it differs from _currentValue, and Apply clamps it, makes
 * it current and ends in OnValueUpdated. Start, LateUpdate and both setters wait on _isInit, which
 * Initialize sets only when all four references are assigned.
 */
#include "framework/ui/InfinitySliderBase.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/core/Mathf.h"
#include "framework/ui/GaugeLayers.h"

namespace Drovane {

void InfinitySliderBase::Awake() {
  if (!_isInit) Initialize();
}

void InfinitySliderBase::Initialize() {
  _isInit = frontSlider.IsAssigned() && frontSliderImage.IsAssigned() && backSlider.IsAssigned() &&
            backSliderImage.IsAssigned();
}

void InfinitySliderBase::Start() {
  if (_isInit) Apply();
}

void InfinitySliderBase::LateUpdate() {
  if (_isInit && std::fabs(_targetValue - _currentValue) >= GaugeLayers::Tolerance) Apply();
}

// The clamped value is written back to the target too: a request for 1200 with a top of 1000
// settles at 1000, and LateUpdate sees no difference left.
void InfinitySliderBase::Apply() {
  _targetValue = Engine::Mathf::Clamp(_targetValue, _minValue, _maxValue);
  _currentValue = _targetValue;
  _ValueUpdate(true);
}

// Counts from the applied value, not from a pending target.
void InfinitySliderBase::AddValue(float amount) {
  if (!_isInit) return;
  _ChangeTargetValue(_currentValue + amount);
}

void InfinitySliderBase::ChangeValue(float targetValue) {
  if (!_isInit) return;
  _ChangeTargetValue(targetValue);
}

void InfinitySliderBase::_ValueUpdate(bool sendValueChangedNotify) {
  if (sendValueChangedNotify) OnValueUpdated();
}

float InfinitySliderBase::_GetSliderValue(float targetValue) const {
  return GaugeLayers::Fill(targetValue, _sectionSize);
}

void InfinitySliderBase::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(frontSlider);
  map.Remap(frontSliderImage);
  map.Remap(backSlider);
  map.Remap(backSliderImage);
}

}  // namespace Drovane
