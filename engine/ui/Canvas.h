#pragma once
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree as data. A root canvas in a screen-space mode sizes
// its rectangle to the screen divided by its scale factor (set by a
// CanvasScaler, 1 without one). Nested canvases draw in their root's order
// unless they override sorting.
class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = default;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;
  std::string sortingLayerName = "Default";
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;

  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  bool isRootCanvas() const;
  // The outermost canvas above (or this one).
  Canvas* rootCanvas() const;
  // The sort order this canvas draws with: its own when root or overriding,
  // else that of the canvas it sits in.
  int renderOrder() const;

  // The sort order for a graphic: that of the nearest canvas above it; 0 without one.
  static int SortOrderFor(const Component* c);

  void OnEnable() override { FitToScreen(); }
  void LateUpdate() override { FitToScreen(); }
  ENGINE_COMPONENT(Canvas)

  // Sizes a root screen-space canvas's rectangle to the screen.
  void FitToScreen();

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace Engine
