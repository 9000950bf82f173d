/*
 * Holds the pixels in one vector, row after row, with bounds-checked access to single pixels and
 * blocks. The block methods go cell by cell through GetPixel and SetPixel, which do the clipping,
 * so a block may start at negative coordinates or hang over an edge.
 */
#include "engine/Texture2D.h"

#include <algorithm>

namespace Engine {

Texture2D::Texture2D(int width, int height, Color fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  // At width 4, pixel (1, 2) is entry 1 + 2 * 4 = 9.
  return pixels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)];
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)] = c;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (w <= 0 || h <= 0) return out;
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) out.push_back(GetPixel(x + col, y + row));
  }
  return out;
}

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& block) {
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      size_t i = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(w);
      // The index only grows, so the first missing entry ends the write.
      if (i >= block.size()) return;
      SetPixel(x + col, y + row, block[i]);
    }
  }
}

}  // namespace Engine
