#pragma once
#include "engine/Routine.h"
#include "framework/ui/InfinitySlider.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// InfinitySlider that eases its shown target towards a new value each frame.
class InfinitySliderLerp : public InfinitySlider {
 public:
  ENGINE_COMPONENT(InfinitySliderLerp)

  float speedRatio = 5.0f;
  float _endReachTolerance = 0.01f;

 protected:
  void _ChangeTargetValue(float targetValue) override;
  Engine::Routine _SetValueOnLerp();

  float _lerpTargetValue = 0.0f;
  RuntimeField<Engine::Coroutine> _coSetValueOnLerp;
};

}  // namespace Drovane
