/*
 * Writes the gauge's current value as text whenever the base gauge reports a change.
 */
#include "framework/ui/UltimateSkillBuffSlider.h"

#include "engine/CloneMap.h"
#include "engine/core/Format.h"

namespace Drovane {

void UltimateSkillBuffSlider::OnValueUpdated() {
  // The value is printed unscaled: 12.5 becomes "12.50%".
  if (Engine::Text* text = progress.Get()) text->SetText(Engine::Format::Composite("{0:F2}%", _currentValue));
}

void UltimateSkillBuffSlider::RemapReferences(const Engine::CloneMap& map) {
  // The base class has references of its own to remap.
  InfinitySliderLerp::RemapReferences(map);
  map.Remap(progress);
}

}  // namespace Drovane
