/*
 * Fits a canvas's reference resolution to the safe area of the screen. Start hides the object,
 * InitData stores the unfitted design size and applies the first fit, and Update refits when the
 * orientation changes to a listed one. Each refit starts from the stored design size, so factors
 * do not pile up.
 */
#include "gameui/presentation/CanversSizeScale.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace VantrelPuzzle::Lobby {

Engine::Vector2 CanversSizeScale::Fit(Engine::Vector2 design, float W, float H, const Engine::ScreenArea& safe) {
  // An empty side of the safe area has no ratio to scale by.
  auto widthRule = [&] { return safe.width > 0 ? Engine::Vector2{design.x * W / safe.width, design.y} : design; };
  auto heightRule = [&] { return safe.height > 0 ? Engine::Vector2{design.x, design.y * H / safe.height} : design; };
  // A side that the safe area fills completely needs no correction, so the other one is scaled.
  // With design 1000 x 1900, a 1000 x 2000 screen and a safe area 1000 x 1900, the width matches
  // and the height becomes 1900 * 2000 / 1900 = 2000.
  if (safe.height == H) return widthRule();
  if (safe.width == W) return heightRule();
  if (safe.x > safe.y) return heightRule();
  if (safe.x < safe.y) return widthRule();
  return design;
}

void CanversSizeScale::Start() {
  gameObject()->SetActive(false);
  orientationMode = Engine::Screen::Orientation();
  InitData();
}

void CanversSizeScale::InitData() {
  cvs = GetComponent<Engine::CanvasScaler>();
  if (Engine::CanvasScaler* scaler = cvs.Get()) ViewDefultSize = scaler->referenceResolution;
  ChageViewModeOrientation();
  gameObject()->SetActive(true);
}

void CanversSizeScale::ChageViewModeOrientation() {
  Engine::CanvasScaler* scaler = cvs.Get();
  if (!scaler) return;
  scaler->referenceResolution = Fit(ViewDefultSize, static_cast<float>(Engine::Screen::Width()),
                                    static_cast<float>(Engine::Screen::Height()), Engine::Screen::SafeArea());
}

void CanversSizeScale::Update() {
  const Engine::ScreenOrientation now = Engine::Screen::Orientation();
  if (now == orientationMode) return;
  // Stored before the list is checked, so going through an unlisted orientation still makes the
  // return to a listed one count as a change.
  orientationMode = now;
  if (std::find(SetOrientations.begin(), SetOrientations.end(), now) != SetOrientations.end())
    ChageViewModeOrientation();
}

void CanversSizeScale::RemapReferences(const Engine::CloneMap& map) { map.Remap(cvs); }

}  // namespace VantrelPuzzle::Lobby
