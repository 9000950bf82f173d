#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "gameui/common/VantrelBehaviour.h"
#include "ranch/building/ui/IRanchUI.h"

namespace VantrelPuzzle::Ranch::Building::UI {

// Base of the ranch building windows: registered with the building manager
// from its open to its close, so every ranch change redraws it.
class RanchUI : public Drovane::BaseUI, public IRanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, RanchUI)

  void OnOpen() override;
  void OnClose() override;
  void OnUpdateUI() override {}
  void OnChangedDay() override {}
  Engine::Component* RanchUIOwner() override { return this; }
};

// Base of the panels and rows inside ranch windows: registered while enabled.
class RanchUIComponent : public VantrelBehaviour, public IRanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, RanchUIComponent)

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdateUI() override {}
  void OnChangedDay() override {}
  Engine::Component* RanchUIOwner() override { return this; }
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
