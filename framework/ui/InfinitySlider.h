#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Drovane {

// A gauge whose value runs over several layers of `_sectionSize` each: the
// front bar fills, then starts again in the next colour over the last one.
class InfinitySlider : public Engine::Component {
 public:
  ENGINE_COMPONENT(InfinitySlider)

  Engine::Ref<Engine::Slider> frontSlider;
  Engine::Ref<Engine::Image> frontSliderImage;
  Engine::Ref<Engine::Slider> backSlider;
  Engine::Ref<Engine::Image> backSliderImage;
  float _sectionSize = 100.0f;
  float _minValue = 0.0f;
  float _maxValue = 1000.0f;
  std::vector<Engine::Color> colors;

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
  virtual void _ValueUpdate(bool sendValueChangedNotify);
  virtual void OnValueUpdated() {}
  Engine::Color _GetSliderColor(float v) const;

  float _currentValue = 0.0f;
  float _targetValue = 0.0f;
  bool _isInit = false;
};

}  // namespace Drovane
