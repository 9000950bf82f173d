#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

// An RGBA picture in floats, as a texture holds it in memory: row 0 is the
// bottom row and pixel (x, y) is entry x + y * width. Block reads and writes
// take the same order inside their block.
class Texture2D {
 public:
  Texture2D() = default;
  // Negative sizes count as 0; every pixel starts as `fill`.
  Texture2D(int width, int height, Color fill = Color::clear());

  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Out-of-range reads give clear; out-of-range writes are dropped.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  const std::vector<Color>& GetPixels() const { return pixels_; }
  std::vector<Color>& pixels() { return pixels_; }
  // The block (x, y, w, h), clipped to the picture (clipped-off cells are clear).
  std::vector<Color> GetPixels(int x, int y, int w, int h) const;
  // Writes a w x h block at (x, y); cells outside the picture are dropped.
  // A block shorter than w * h writes what it has.
  void SetPixels(int x, int y, int w, int h, const std::vector<Color>& block);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
};

using Texture2DPtr = std::shared_ptr<const Texture2D>;

}  // namespace Engine
