/*
 * Compares the screen's aspect ratio with the reference ratio and sets the scaler's match value,
 * once at Start or on every Update.
 */
#include "framework/ui/UIScaler.h"

#include "engine/CloneMap.h"
#include "engine/device/Screen.h"

namespace Drovane {

void UIScaler::Start() {
  if (Engine::CanvasScaler* s = canvasScaler.Get()) {
    // Replaces any preset ratio when a scaler is assigned.
    fixedAspectRatio = s->referenceResolution.x / s->referenceResolution.y;
  }
  if (!_editor) Apply();
}

void UIScaler::Update() {
  if (_editor) Apply();
}

void UIScaler::Apply() {
  Engine::CanvasScaler* s = canvasScaler.Get();
  if (!s) return;
  const float screenAspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
  // A 1080x1920 reference gives 0.5625; a 1536x2048 screen gives 0.75, so width is matched. Equal
  // ratios change nothing.
  if (fixedAspectRatio < screenAspect)
    s->matchWidthOrHeight = 0.0f;
  else if (fixedAspectRatio > screenAspect)
    s->matchWidthOrHeight = 1.0f;
}

void UIScaler::RemapReferences(const Engine::CloneMap& map) { map.Remap(canvasScaler); }

}  // namespace Drovane
