/*
 * Redraws the gauge by filling the front bar and giving both images their layer's sprite, or an
 * empty one where Entry gives none.
 */
#include "framework/ui/InfinitySliderBySprite.h"

#include "framework/ui/GaugeLayers.h"

namespace Drovane {

void InfinitySliderBySprite::OnValueUpdated() {
  auto spriteOf = [this](float v) {
    const Engine::SpritePtr* s = GaugeLayers::Entry(sprites, v, _sectionSize);
    return s ? *s : Engine::SpritePtr();
  };
  if (Engine::Slider* front = frontSlider.Get()) front->SetValue(_GetSliderValue(_currentValue));
  if (Engine::Image* image = frontSliderImage.Get()) image->sprite = spriteOf(_currentValue);
  // One section lower than the front, so a value of 250 with sections of 100 looks up 150 here.
  if (Engine::Image* image = backSliderImage.Get()) image->sprite = spriteOf(_currentValue - _sectionSize);
}

}  // namespace Drovane
