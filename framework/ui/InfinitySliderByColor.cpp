/*
 * Redraws the gauge by filling the front bar and tinting both images from the layer colours, black
 * where Entry gives none.
 */
#include "framework/ui/InfinitySliderByColor.h"

#include "framework/ui/GaugeLayers.h"

namespace Drovane {

void InfinitySliderByColor::OnValueUpdated() {
  auto colorOf = [this](float v) {
    const Engine::Color* c = GaugeLayers::Entry(colors, v, _sectionSize);
    return c ? *c : Engine::Color::black();
  };
  if (Engine::Slider* front = frontSlider.Get()) front->SetValue(_GetSliderValue(_currentValue));
  if (Engine::Image* image = frontSliderImage.Get()) image->color = colorOf(_currentValue);
  // The back shows the layer below: at 250 with sections of 100 it takes the colour for 150.
  if (Engine::Image* image = backSliderImage.Get()) image->color = colorOf(_currentValue - _sectionSize);
}

}  // namespace Drovane
