#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Keeps its canvas matching width on tablet screens, where the window
// manager's rule would match height.
class UITabletResolutionRuleIgnore : public Engine::Component {
 public:
  ENGINE_COMPONENT(UITabletResolutionRuleIgnore)

  // Whether the screen is relatively wider than the reference. Until the
  // window manager answers it, the rule is computed from the screen.
  static bool DefaultTabletRule();
  static inline std::function<bool()> IsTabletResolution = &UITabletResolutionRuleIgnore::DefaultTabletRule;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RuntimeField<Engine::Ref<Engine::CanvasScaler>> _canvasScaler;
};

}  // namespace Drovane
