#pragma once
#include <string>

#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Drovane {

// The screen-scale and safe-area part of the framework's static helpers: how
// the real screen departs from the 1080 x 1920 reference, the area free of
// notches, and layout rectangles placed or tested against the screen.
class UtilsScreen {
 public:
  static inline bool isNotch = false;
  static inline float ScreenScale = 1.0f;
  static inline Engine::Vector2 fullScreenAdj;
  static inline Engine::Vector2 safeAreaAdj;
  static constexpr float DEFAULT_WIDTH = 1080.0f;
  static constexpr float DEFAULT_HEIGHT = 1920.0f;
  static constexpr bool IS_RANDSCAPE = false;
  static constexpr int STANDARD_API_VERSION = 28;
  // Below the standard level this device reports a safe area too tall by a tenth.
  static constexpr const char* SHORT_SAFE_AREA_MODEL = "HUAWEI ANE-LX2J";

  // Above 1 the screen is longer than the reference, below 1 wider.
  static float GetScreenScale();
  static float GetScreenScale(float basicW, float basicH);
  static float GetScreenSelectScale(bool selectBig);
  static int GetAndroidSDKVersion();
  static bool CheckSafeAreaSupport() { return GetAndroidSDKVersion() >= STANDARD_API_VERSION; }
  static Engine::Rect GetSafeArea();
  static void SetSafeArea();
  static Engine::Vector2 GetFullScreenSize();
  static Engine::Vector2 GetSafeScreenSize();
  // The anchored position that keeps the rectangle on screen; not applied.
  static Engine::Vector2 AdjustPositionToScreenBounds(const Engine::RectTransform* rect);
  static bool IsOverlapping(const Engine::RectTransform* rect1, const Engine::RectTransform* rect2);
  // The rectangle's world-space bounds (its centre, size times the lossy scale).
  static Engine::Rect GetWorldRect(const Engine::RectTransform* rect);
  static Engine::Vector2 WorldPositionToRectTransformLocalPosition(Engine::Vector3 worldPosition,
                                                                   const Engine::RectTransform* parentRect,
                                                                   const Engine::Camera* camera = nullptr);

  static void ResetForTests();

 private:
  static Engine::Vector2 ScreenSize(Engine::Vector2 adj);
};

}  // namespace Drovane
