#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Slider.h"
#include "framework/ui/SliderLerp.h"

namespace Drovane {

// Sets several bars to one value at once.
class SliderValueSetter : public Engine::Component {
 public:
  ENGINE_COMPONENT(SliderValueSetter)

  std::vector<Engine::Ref<Engine::Slider>> listSlider;
  std::vector<Engine::Ref<SliderLerp>> listSliderLerp;
  float targetValue = 0.0f;

  void SetValue();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Drovane
