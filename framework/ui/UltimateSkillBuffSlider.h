#pragma once
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/InfinitySliderLerp.h"

namespace Drovane {

// The battle's ultimate-skill gauge: an eased infinite gauge with a
// two-decimal percentage text.
class UltimateSkillBuffSlider : public InfinitySliderLerp {
 public:
  ENGINE_COMPONENT(UltimateSkillBuffSlider)

  Engine::Ref<Engine::Text> progress;
  float TestRangeMin = 5.0f;
  float TestRangeMax = 15.0f;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void OnValueUpdated() override;
};

}  // namespace Drovane
