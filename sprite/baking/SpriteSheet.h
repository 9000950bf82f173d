#pragma once
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "sprite/BakedSpriteSet.h"

namespace Quill::TwoD {

// Pictures a person can open to check a baked set.
class SpriteSheet {
 public:
  static constexpr int kSeparator = 2;
  static constexpr int kLabel = 8;  // width of the row labels and height of the column labels

  // A row per direction number (a gap row for a missing direction), a column
  // per frame; each cell the direction's crop size showing shadow, body, then
  // colour over a grey checkerboard; 2 px separators; numbers in a digit font.
  static Engine::Texture2D Sheet(const BakedSpriteSet& set, int scale);
  // Cells side by side, each one picture with its number above it.
  static Engine::Texture2D Strip(const std::vector<std::pair<int, Engine::Texture2DPtr>>& cells);

  // Draws a number with the built-in 3 x 5 digit font, its top-left corner at
  // (x, top) counted from the picture's top row.
  static void DrawNumber(Engine::Texture2D& image, int x, int top, int number, Engine::Color color);
};

}  // namespace Quill::TwoD
