/*
 * Derives a scale factor from the screen's size or DPI and, on enable and on each update, pushes
 * it to a root canvas on the same object when it has changed.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor() const {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor;
    case ScaleMode::ConstantPhysicalSize: {
      float dpi = Screen::Dpi() > 0.0f ? Screen::Dpi() : fallbackScreenDPI;
      return dpi / defaultSpriteDPI;
    }
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  // Written as negated comparisons so that NaN is refused too; a zero size would otherwise give an
  // infinite ratio or logarithm below.
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(w > 0.0f) || !(h > 0.0f)) return 1.0f;
  const float rw = w / referenceResolution.x;
  const float rh = h / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return Mathf::Min(rw, rh);
    case ScreenMatchMode::Shrink:
      return Mathf::Max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 blend to 0 and the scale is 1,
  // where a plain average would give 1.25.
  float logW = std::log2(rw);
  float logH = std::log2(rh);
  return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

void CanvasScaler::Handle() {
  if (!gameObject()) return;
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  float f = ComputeScaleFactor();
  if (f > 0.0f && f != canvas->scaleFactor()) canvas->SetScaleFactor(f);
}

}  // namespace Engine
