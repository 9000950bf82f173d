#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// A two-layer bar in 0..1: on a change one layer jumps to the new value and
// the other eases after it, so the trailing layer shows the change.
class SliderLerp : public Engine::Component {
 public:
  ENGINE_COMPONENT(SliderLerp)

  enum class LerpDirection : int { None = 0, Increase = 1, Decrease = 2, Both = 3 };

  Engine::Ref<Engine::Slider> sliderBack;
  Engine::Ref<Engine::Slider> sliderFront;
  float _speedRatio = 5.0f;
  LerpDirection direction = LerpDirection::Both;

  void SetValue(float targetValue) { SetValue(targetValue, _speedRatio); }
  void SetValue(float targetValue, float instantSpeedRatio);
  void SetValueImmediate(float targetValue);
  void SetSpeedRatio(float speedRatio) { _speedRatio = speedRatio; }
  void ForceSetTargetValue() { SetValue(_targetValue); }
  void ForceSetTargetValueImmediate() { SetValueImmediate(_targetValue); }
  // For trying the bar out: a value a little beyond both ends, then clamped.
  void ForceSetRandomValue();
  void ForceSetRandomValueImmediate();

  float currentValue() const { return _currentValue; }
  float targetValue() const { return _targetValue; }

  void OnEnable() override { _isActive = true; }
  void OnDisable() override { _isActive = false; }
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine _Lerp(float targetValue, float speed);
  void ShowBoth(float value);
  static void Show(Engine::Slider* slider, float value);

  float _currentValue = 0.0f;
  float _targetValueOnLerp = 0.0f;
  float _targetValue = 0.0f;
  RuntimeField<Engine::Coroutine> _co;
  Engine::Ref<Engine::Slider> _refLerpSlider;
  bool _isActive = false;
};

}  // namespace Drovane
