#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"

namespace Drovane {

// Switches a canvas between two own sort orders as this component is enabled and disabled.
class CanvasOverrideSortOrderEnabler : public Engine::Component {
 public:
  ENGINE_COMPONENT(CanvasOverrideSortOrderEnabler)

  Engine::Ref<Engine::Canvas> targetCanvas;
  int eableSortOrderNum = 0;
  int disableSortOrderNum = 0;
  bool enableSortOrder = false;

  void OnEnable() override { Apply(eableSortOrderNum); }
  void OnDisable() override { Apply(disableSortOrderNum); }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void Apply(int order);
};

}  // namespace Drovane
