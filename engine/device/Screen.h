#pragma once
#include <optional>

namespace Engine {

// Pixel rectangle from the bottom-left corner, as the device reports its safe area.
struct ScreenArea {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const ScreenArea&) const = default;
};

enum class ScreenOrientation : int { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Screen values as plain settings. The default is the game's reference
// portrait screen, 1080 x 1920 pixels.
class Screen {
 public:
  static int Width();
  static int Height();
  // Negative sizes are refused with a log line.
  static void SetResolution(int width, int height);

  // The whole screen unless a device area was set.
  static ScreenArea SafeArea();
  static void SetSafeArea(ScreenArea area);
  static void ClearSafeArea();

  static float Dpi();
  static void SetDpi(float dpi);

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);

  static void ResetForTests();
};

}  // namespace Engine
