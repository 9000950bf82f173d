/*
 * Fits a canvas scaler's reference resolution to the safe area and switches the object by screen
 * orientation. InitData stores the scaler's resolution as the design size, and
 * ChageViewModeOrientation derives the new reference from it. Update calls that again when the
 * screen's orientation differs from the stored one.
 */
#include "gameui/presentation/OrientationSizeScaleType2.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "gameui/presentation/LCM_GCD.h"

namespace VantrelPuzzle::Lobby {

Engine::Vector2 OrientationSizeScaleType2::Reference(Engine::Vector2 design, int W, int H,
                                                     const Engine::ScreenArea& safe, std::array<int32_t, 2>& safeRate,
                                                     std::array<int32_t, 2>& defultRate) {
  const int w = static_cast<int>(safe.width);
  const int h = static_cast<int>(safe.height);
  safeRate = LCM_GCD::GCD_SUM(w, h);
  defultRate = LCM_GCD::GCD_SUM(static_cast<int32_t>(design.x), static_cast<int32_t>(design.y));
  const double sw = safeRate[0], sh = safeRate[1], dw = defultRate[0], dh = defultRate[1];
  Engine::Vector2 out = design;
  // A zero ratio (an empty side) has nothing to scale by.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return out;
  // b is the width the design's shape would have at the safe area's ratio height; the second b is
  // the matching height.
  double b = sh / dh * dw;
  out.x = static_cast<float>(b >= sw ? design.x + (W - w) : sw / b * (W - w) * 0.5 + sw / b * design.x);
  b = sw / dw * dh;
  // Take a 1080 x 1920 design (9:16) and a 1080 x 2160 safe area (1:2) on a 1080 x 2340 screen.
  // The width keeps 1080, as b = 1.125 is at least 1. For the height b is about 1.78, less than 2,
  // so the factor is 1.125 and the result 1.125 * 180 * 0.5 + 1.125 * 1920 = 2261.25.
  out.y = static_cast<float>(b >= sh ? design.y + (H - h) : sh / b * (H - h) * 0.5 + sh / b * design.y);
  return out;
}

void OrientationSizeScaleType2::Start() {
  nowOrientation.reset();
  InitData();
}

void OrientationSizeScaleType2::InitData() {
  nowOrientation = Engine::Screen::Orientation();
  cvs = GetComponent<Engine::CanvasScaler>();
  // Has to be read before the call below, which overwrites the scaler's value.
  if (Engine::CanvasScaler* scaler = cvs.Get()) ViewDefultSize = scaler->referenceResolution;
  ChageViewModeOrientation();
}

void OrientationSizeScaleType2::ChageViewModeOrientation() {
  if (!isUse) return;
  if (Engine::CanvasScaler* scaler = cvs.Get())
    scaler->referenceResolution = Reference(ViewDefultSize, Engine::Screen::Width(), Engine::Screen::Height(),
                                            Engine::Screen::SafeArea(), safeRate, defultRate);
  const Engine::ScreenOrientation now = Engine::Screen::Orientation();
  // An empty list leaves the object's active state as it is.
  for (Engine::ScreenOrientation listed : SetOrientations) {
    if (listed == now) {
      nowOrientation = listed;
      gameObject()->SetActive(true);
      return;
    }
    gameObject()->SetActive(false);
  }
}

void OrientationSizeScaleType2::Update() {
  if (nowOrientation && *nowOrientation != Engine::Screen::Orientation()) ChageViewModeOrientation();
}

void OrientationSizeScaleType2::RemapReferences(const Engine::CloneMap& map) { map.Remap(cvs); }

}  // namespace VantrelPuzzle::Lobby
