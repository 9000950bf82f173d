#pragma once
#include "engine/Texture2D.h"
#include "engine/core/Color.h"

namespace Quill::Tools {

// Off-screen captures of the main camera for a bake: the height is the render
// quality, the width follows the screen's aspect ratio. Each capture goes
// through a render target of its own, at the 8 bits per channel it holds.
class ScreenshotTools {
 public:
  enum class RenderQuality { High = 8192, Medium = 1024, Low = 512 };

  static RenderQuality renderQuality() { return quality_; }
  static void SetRenderQuality(RenderQuality q) { quality_ = q; }
  static int maxHeight() { return static_cast<int>(quality_); }
  // maxHeight * screen width / screen height, halves to even.
  static int maxWidth();
  static int MaxWidthFor(int maxHeight, int screenWidth, int screenHeight);

  // ScreenShot(maxWidth, maxHeight).
  static Engine::Texture2D ScreenShot();
  // One rendering of the main camera as a w x h picture; empty (logged)
  // without a main camera or for a size below 1.
  static Engine::Texture2D ScreenShot(int w, int h);
  // Pixel (0, 0), the bottom-left corner, of a maxWidth x maxHeight
  // rendering; clear without a main camera.
  static Engine::Color ReadFirstPixel();

 private:
  static inline RenderQuality quality_ = RenderQuality::Medium;
};

}  // namespace Quill::Tools
