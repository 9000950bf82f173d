/*
 * Compares a reference size with the screen once, at start, and keeps the result.
 */
#include "hero/ImageTextureResizer.h"

#include "engine/CloneMap.h"
#include "engine/device/Screen.h"

namespace VantrelPuzzle::Hero {

// For 1080x1920 on a 1080x2400 screen, 1080 * 2400 = 2592000 exceeds 1080 * 1920 = 2073600, so the
// result is true.
bool ImageTextureResizer::WiderThanScreen(int width, int height, int screenWidth, int screenHeight) {
  if (width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight < 2 * screenWidth) return false;
  // Cross-multiplied: the aspects compare without rounding.
  return static_cast<long long>(width) * screenHeight > static_cast<long long>(screenWidth) * height;
}

void ImageTextureResizer::Start() {
  _wider = WiderThanScreen(nWidth, nHeight, Engine::Screen::Width(), Engine::Screen::Height());
}

void ImageTextureResizer::RemapReferences(const Engine::CloneMap& map) { map.Remap(tr); }

}  // namespace VantrelPuzzle::Hero
