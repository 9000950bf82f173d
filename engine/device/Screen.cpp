/*
 * Keeps the screen values in one static state that the accessors share. The safe area is optional
 * and, while unset, is worked out from the current size at each call.
 */
#include "engine/device/Screen.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  std::optional<ScreenArea> safeArea;
  float dpi = 420;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetResolution(int width, int height) {
  // One negative side refuses the whole change, so width and height stay a pair; zero is accepted.
  if (width < 0 || height < 0) {
    Log::Warningf("screen: resolution {}x{} refused; keeping {}x{}", width, height, State().width, State().height);
    return;
  }
  State().width = width;
  State().height = height;
}

ScreenArea Screen::SafeArea() {
  auto& s = State();
  if (s.safeArea) return *s.safeArea;
  // Follows later resolution changes, whereas an area set explicitly stays as given: by default 0,
  // 0, 1080, 1920.
  return ScreenArea{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(ScreenArea area) {
  // Only NaN and infinity are refused; the area is not compared with the resolution.
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height)) {
    Log::Warning("screen: safe area with a non-finite value refused");
    return;
  }
  State().safeArea = area;
}

void Screen::ClearSafeArea() { State().safeArea.reset(); }

float Screen::Dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi; }

ScreenOrientation Screen::Orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

void Screen::ResetForTests() { State() = ScreenState{}; }

}  // namespace Engine
