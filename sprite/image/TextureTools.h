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

}  // namespace Quill::Tools
