#pragma once
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"

namespace Drovane {

// The UI canvas as a template kind: the four layer roots, the canvas scaler
// (portrait reference 1080 x 1920), the window manager and the input lock
// manager with their lock and dimmed panels, the bubble pop-up and the fade
// cover, wired together. The catalog names it under Address.
class UICanvasTemplate {
 public:
  static constexpr const char* Kind = "UICanvas";
  static constexpr const char* Address = "UICanvas";

  // Idempotent; the kind is also registered at start-up.
  static void RegisterKind();
  static Engine::GameObject* Build(const Engine::TemplateSpec& spec);
};

}  // namespace Drovane
