#pragma once
#include "engine/Routine.h"
#include "framework/ui/InfinitySliderBase.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// InfinitySliderBase that eases its shown target towards a new value each
// frame; the new value is only raised to `_minValue`, the gauge's own update
// clamps the top.
class InfinitySliderLerpBase : public InfinitySliderBase {
 public:
  float speedRatio = 5.0f;
  float _endReachTolerance = 0.01f;

 protected:
  void _ChangeTargetValue(float targetValue) override;
  Engine::Routine _SetValueOnLerp();

  float _lerpTargetValue = 0.0f;
  RuntimeField<Engine::Coroutine> _coSetValueOnLerp;
};

}  // namespace Drovane
