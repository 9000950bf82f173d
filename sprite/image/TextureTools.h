#pragma once
#include "engine/Texture2D.h"

namespace Quill::Tools {

// CPU resizing of baked captures.
class TextureTools {
 public:
  enum class ImageFilterMode { Nearest = 0, Biliner = 1, Average = 2 };

  // A new picture of nearbyint(size * pScale); the source is left as it is.
  // Nearest and Biliner clamp their samples to the last row and column, so
  // enlargements stay inside the source; an unknown filter gives a clear result.
  static Engine::Texture2D ResizeTexture(const Engine::Texture2D& source, ImageFilterMode pFilterMode, float pScale);
};

// The capture sizes of a bake: the height is the render quality, the width
// follows the screen's aspect ratio.
class ScreenshotTools {
 public:
  enum class RenderQuality { High = 8192, Medium = 1024, Low = 512 };

  static RenderQuality renderQuality() { return quality_; }
  static void SetRenderQuality(RenderQuality q) { quality_ = q; }
  static int maxHeight() { return static_cast<int>(quality_); }
  // maxHeight * screen width / screen height, halves to even.
  static int maxWidth();
  static int MaxWidthFor(int maxHeight, int screenWidth, int screenHeight);
  // The main camera's view at maxWidth x maxHeight, at the 8 bits per channel
  // a render target holds; empty without a main camera.
  static Engine::Texture2D ScreenShot();

 private:
  static inline RenderQuality quality_ = RenderQuality::Medium;
};

}  // namespace Quill::Tools
