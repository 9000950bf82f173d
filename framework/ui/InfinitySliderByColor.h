#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "framework/ui/InfinitySliderBase.h"

namespace Drovane {

// The infinite gauge coloured per layer.
class InfinitySliderByColor : public InfinitySliderBase {
 public:
  ENGINE_COMPONENT(InfinitySliderByColor)
  std::vector<Engine::Color> colors;

 protected:
  void OnValueUpdated() override;
};

}  // namespace Drovane
