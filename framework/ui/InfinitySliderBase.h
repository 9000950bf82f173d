#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Drovane {

// The infinite gauge without a look of its own: it keeps the value clamped
// to [_minValue, _maxValue] and leaves drawing to OnValueUpdated.
class InfinitySliderBase : public Engine::Component {
 public:
  Engine::Ref<Engine::Slider> frontSlider;
  Engine::Ref<Engine::Image> frontSliderImage;
  Engine::Ref<Engine::Slider> backSlider;
  Engine::Ref<Engine::Image> backSliderImage;
  float _sectionSize = 100.0f;
  float _minValue = 0.0f;
  float _maxValue = 1000.0f;

  // Both do nothing until the gauge is initialised.
  void AddValue(float amount);
  void ChangeValue(float targetValue);

  float currentValue() const { return _currentValue; }
  float targetValue() const { return _targetValue; }
  bool isInit() const { return _isInit; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  virtual void _ChangeTargetValue(float targetValue) { _targetValue = targetValue; }
  virtual void Initialize();
  virtual void _ValueUpdate(bool sendValueChangedNotify);
  virtual void OnValueUpdated() {}
  virtual float _GetSliderValue(float targetValue) const;
  void Apply();

  float _currentValue = 0.0f;
  float _targetValue = 0.0f;
  bool _isInit = false;
};

}  // namespace Drovane
