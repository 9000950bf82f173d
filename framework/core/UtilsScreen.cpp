/*
 * Measures how far the real screen's shape departs from the reference and turns that into layout
 * sizes in reference units. SetSafeArea stores the scale, the notch flag and two adjustments in
 * static fields, and ScreenSize reads them back for the full and the safe size, so call it before
 * asking for either and again when the screen changes. The placement and overlap helpers do not
 * touch that state.
 */
#include "framework/core/UtilsScreen.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"

namespace Drovane {

namespace {
float Sw() { return static_cast<float>(Engine::Screen::Width()); }
float Sh() { return static_cast<float>(Engine::Screen::Height()); }
}  // namespace

// The ratio compares shapes, not pixel counts: 1080 x 2400 gives 2.222 / 1.778 = 1.25, and so does
// 720 x 1600.
float UtilsScreen::GetScreenScale() {
  constexpr float W = DEFAULT_WIDTH, H = DEFAULT_HEIGHT;
  if (!IS_RANDSCAPE) return (Sh() / Sw()) / (H / W);
  return (Sw() / Sh()) / (W / H);
}

float UtilsScreen::GetScreenScale(float basicW, float basicH) {
  constexpr float W = DEFAULT_WIDTH, H = DEFAULT_HEIGHT;
  // Here the reference shape is measured against the caller's basic size; the real screen enters
  // only through s, and only when it is below 1.
  float c = !IS_RANDSCAPE ? (H / W) / (basicH / basicW) : (W / H) / (basicW / basicH);
  float s = GetScreenScale();
  if (s < 1.0f) c *= s;
  return c;
}

float UtilsScreen::GetScreenSelectScale(bool selectBig) {
  constexpr float W = DEFAULT_WIDTH, H = DEFAULT_HEIGHT;
  // r1 and r2 are reciprocals, so the larger is at least 1 and the smaller at most 1: 1080 x 2400
  // gives 0.8 and 1.25.
  float r1 = (Sw() / Sh()) / (W / H);
  float r2 = (Sh() / Sw()) / (H / W);
  return selectBig ? std::max(r1, r2) : std::min(r1, r2);
}

int UtilsScreen::GetAndroidSDKVersion() { return Engine::SystemInfo::PlatformLevel(); }

Engine::Rect UtilsScreen::GetSafeArea() {
  Engine::ScreenArea a = Engine::Screen::SafeArea();
  Engine::Rect r{a.x, a.y, a.width, a.height};
  // SetSafeArea calls this function only from the standard level up, so the shortened height
  // reaches direct callers alone.
  if (GetAndroidSDKVersion() < STANDARD_API_VERSION && Engine::SystemInfo::DeviceModel() == SHORT_SAFE_AREA_MODEL) {
    r.height *= 0.9f;
  }
  return r;
}

void UtilsScreen::SetSafeArea() {
  constexpr float W = DEFAULT_WIDTH, H = DEFAULT_HEIGHT;
  ScreenScale = GetScreenScale();
  // A wider screen counts as having no notch, and both adjustments must be cleared because
  // ScreenSize tests fullScreenAdj to choose which axis grows.
  if (ScreenScale < 1.0f) {
    isNotch = false;
    fullScreenAdj = safeAreaAdj = Engine::Vector2::zero();
    return;
  }
  const bool portrait = !IS_RANDSCAPE;
  const float L = portrait ? Sh() : Sw();
  float start = 0.0f, length = 0.0f;
  if (GetAndroidSDKVersion() >= STANDARD_API_VERSION) {
    Engine::Rect safe = GetSafeArea();
    start = portrait ? safe.y : safe.x;
    length = portrait ? safe.height : safe.width;
  } else {
    // Estimate: the design size stretched on the long axis, inset at both ends.
    const float extra = (portrait ? H : W) * (ScreenScale - 1.0f);
    const float stretchedLong = (portrait ? H : W) + extra;
    const float p = L / stretchedLong;
    // At scale 1.25 on 2400 pixels, extra is 480 and each inset 240, which leaves the middle 1920
    // as the safe length.
    const float inset = (Engine::SystemInfo::DeviceModel() == SHORT_SAFE_AREA_MODEL ? 90.0f : extra / 2.0f) * p;
    start = inset;
    length = stretchedLong * p - 2.0f * inset;
  }
  // With an inset at the start, the larger of the two end fractions is used for both ends;
  // otherwise the whole missing length counts. A safe area from 60 to 2280 of 2400 gives max(0.05,
  // 0.025) = 0.05.
  const float m = start > 0.0f ? std::max(1.0f - (start + length) / L, start / L) : (L - length) / L;
  isNotch = m > 0.0f;
  // Adjustments are per side, hence the half: scale 1.25 gives 240 on the long axis, and m = 0.05
  // then lowers the safe one to 240 - 120 = 120.
  fullScreenAdj = Engine::Vector2{W, H} * ((ScreenScale - 1.0f) * 0.5f);
  safeAreaAdj = Engine::Vector2::zero();
  if (isNotch) {
    if (portrait)
      safeAreaAdj.y = fullScreenAdj.y - m * H * ScreenScale;
    else
      safeAreaAdj.x = fullScreenAdj.x - m * W * ScreenScale;
  }
}

Engine::Vector2 UtilsScreen::ScreenSize(Engine::Vector2 adj) {
  constexpr float W = DEFAULT_WIDTH, H = DEFAULT_HEIGHT;
  // On a wide screen the short axis grows instead: scale 0.75 gives vx = 180, so the size is 1440
  // x 1920.
  const float vx = fullScreenAdj.y > 0.0f ? 0.0f : W * (1.0f / ScreenScale - 1.0f) * 0.5f;
  const float vy = fullScreenAdj.x > 0.0f ? 0.0f : H * (1.0f / ScreenScale - 1.0f) * 0.5f;
  if (!IS_RANDSCAPE) return {W + 2.0f * vx, H + 2.0f * adj.y};
  return {W + 2.0f * adj.x, H + 2.0f * vy};
}

Engine::Vector2 UtilsScreen::GetFullScreenSize() { return ScreenSize(fullScreenAdj); }
Engine::Vector2 UtilsScreen::GetSafeScreenSize() { return ScreenSize(safeAreaAdj); }

Engine::Vector2 UtilsScreen::AdjustPositionToScreenBounds(const Engine::RectTransform* rect) {
  Engine::Vector2 pos = rect->anchoredPosition();
  const Engine::Vector2 size = rect->rect().size();
  const Engine::Vector2 pivot = rect->pivot();
  const Engine::Vector2 aMin = rect->anchorMin();
  const Engine::Vector2 aMax = rect->anchorMax();
  const float screen[2] = {Sw(), Sh()};
  float* axes[2] = {&pos.x, &pos.y};
  // Each axis is clamped with the anchors taken as fractions of the whole screen. With anchor and
  // pivot at 0.5, size 200 and length 1080, p stays within -440 to 440. The low edge is tested
  // first, so it wins when both edges stick out.
  for (int i = 0; i < 2; ++i) {
    float& p = *axes[i];
    const float s = size[i], pv = pivot[i], L = screen[i];
    if (p - s * pv < -aMin[i] * L)
      p = s * pv - aMin[i] * L;
    else if (p + s * (1.0f - pv) > (1.0f - aMax[i]) * L)
      p = (1.0f - aMax[i]) * L - s * (1.0f - pv);
  }
  return pos;
}

Engine::Rect UtilsScreen::GetWorldRect(const Engine::RectTransform* rect) {
  // rect() resolves the anchors up the whole hierarchy: read it once.
  const Engine::Rect local = rect->rect();
  Engine::Vector3 c = rect->position();
  Engine::Vector3 s = rect->lossyScale();
  Engine::Vector2 size{local.width * s.x, local.height * s.y};
  return {c.x - size.x / 2.0f, c.y - size.y / 2.0f, size.x, size.y};
}

// Compares axis-aligned bounds, so rotation is ignored; neither pointer may be null.
bool UtilsScreen::IsOverlapping(const Engine::RectTransform* rect1, const Engine::RectTransform* rect2) {
  return GetWorldRect(rect1).Overlaps(GetWorldRect(rect2));
}

Engine::Vector2 UtilsScreen::WorldPositionToRectTransformLocalPosition(Engine::Vector3 worldPosition,
                                                                       const Engine::RectTransform* parentRect,
                                                                       const Engine::Camera* camera) {
  if (!camera) camera = Engine::Camera::main();
  // Zero is also a valid position, so callers cannot tell this fallback from a real result.
  if (!camera || !parentRect) return Engine::Vector2::zero();
  Engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
  // Screen-space overlay: world units are screen pixels.
  Engine::Vector3 local = parentRect->InverseTransformPoint({screen.x, screen.y, 0.0f});
  return {local.x, local.y};
}

void UtilsScreen::ResetForTests() {
  isNotch = false;
  ScreenScale = 1.0f;
  fullScreenAdj = safeAreaAdj = Engine::Vector2::zero();
}

}  // namespace Drovane
