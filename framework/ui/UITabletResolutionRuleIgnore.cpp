/*
 * Switches the parent canvas scaler to match width while this component is enabled, and to match
 * height once it is disabled, but only when the tablet check says yes.
 */
#include "framework/ui/UITabletResolutionRuleIgnore.h"

#include "engine/GameObject.h"
#include "engine/device/Screen.h"
#include "framework/core/UtilsScreen.h"

namespace Drovane {

bool UITabletResolutionRuleIgnore::DefaultTabletRule() {
  // Height over width: a 1536x2048 screen gives about 1.33 and counts when the default ratio is
  // larger.
  return UtilsScreen::DEFAULT_HEIGHT / UtilsScreen::DEFAULT_WIDTH >
         static_cast<float>(Engine::Screen::Height()) / static_cast<float>(Engine::Screen::Width());
}

void UITabletResolutionRuleIgnore::OnEnable() {
  if (!IsTabletResolution || !IsTabletResolution()) return;
  // Looked up once and kept, so OnDisable reaches the same scaler.
  if (!_canvasScaler->IsAssigned()) *_canvasScaler = GetComponentInParent<Engine::CanvasScaler>(true);
  if (Engine::CanvasScaler* s = _canvasScaler->Get()) s->matchWidthOrHeight = 0.0f;
}

void UITabletResolutionRuleIgnore::OnDisable() {
  if (!IsTabletResolution || !IsTabletResolution()) return;
  if (Engine::CanvasScaler* s = _canvasScaler->Get()) s->matchWidthOrHeight = 1.0f;
}

}  // namespace Drovane
