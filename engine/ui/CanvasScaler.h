#pragma once
#include "engine/Component.h"
#include "engine/core/Vector2.h"

namespace Engine {

// Scales its canvas to the screen. ScaleWithScreenSize with MatchWidthOrHeight
// blends the width and height ratios in log2 space:
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
// Expand takes the smaller ratio, Shrink the larger.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  CanvasScaler() = default;
  CanvasScaler(const CanvasScaler&) = default;

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
  float scaleFactor = 1.0f;         // ConstantPixelSize
  float referencePixelsPerUnit = 100.0f;
  float defaultSpriteDPI = 96.0f;   // ConstantPhysicalSize
  float fallbackScreenDPI = 96.0f;

  // The factor for the current screen.
  float ComputeScaleFactor() const;
  // Applies it to the canvas on this object; also runs every frame.
  void Handle();

  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }
  ENGINE_COMPONENT(CanvasScaler)
};

}  // namespace Engine
