/*
 * Pushes one target value into plain sliders at once and into SliderLerp bars at each bar's own
 * speed ratio; list entries that no longer resolve are skipped.
 */
#include "framework/ui/SliderValueSetter.h"

#include "engine/CloneMap.h"

namespace Drovane {

void SliderValueSetter::SetValue() {
  for (auto& s : listSlider) {
    if (Engine::Slider* slider = s.Get()) slider->SetValue(targetValue);
  }
  for (auto& s : listSliderLerp) {
    if (SliderLerp* slider = s.Get()) slider->SetValue(targetValue, slider->_speedRatio);
  }
}

void SliderValueSetter::RemapReferences(const Engine::CloneMap& map) {
  for (auto& s : listSlider) map.Remap(s);
  for (auto& s : listSliderLerp) map.Remap(s);
}

}  // namespace Drovane
