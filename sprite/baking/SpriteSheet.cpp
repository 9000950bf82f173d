/*
 * Paints baked sprites into one opaque picture for viewing. Sheet first measures the rows, then
 * allocates the picture, then paints cell by cell; Strip does the same for a single row. Layout
 * counts from the top while pixels count from the bottom, so positions are flipped just before
 * drawing.
 */
#include "sprite/baking/SpriteSheet.h"

#include <algorithm>

namespace Quill::TwoD {

namespace {

// Rows of 3 bits, top first.
constexpr unsigned char kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

const Engine::Color kBackground{0.12f, 0.12f, 0.14f, 1.0f};
const Engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};

// Source-over mixing that treats dst as opaque: white at alpha 0.5 over 0.12 gives 0.56.
Engine::Color Over(Engine::Color dst, Engine::Color src) {
  const float a = src.a;
  return {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a), 1.0f};
}

// Draws `layer` scaled by `scale` over the cell at (x, y) (bottom-left).
void Blend(Engine::Texture2D& out, const Engine::Texture2D* layer, int x, int y, int scale) {
  if (!layer) return;
  // Integer division repeats a source pixel scale times in both directions. The layer's own size,
  // not the cell's, sets the painted area.
  for (int py = 0; py < layer->height() * scale; ++py)
    for (int px = 0; px < layer->width() * scale; ++px)
      out.SetPixel(x + px, y + py, Over(out.GetPixel(x + px, y + py), layer->GetPixel(px / scale, py / scale)));
}

void Checker(Engine::Texture2D& out, int x, int y, int w, int h) {
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      bool dark = ((px / 4) + (py / 4)) % 2 == 0;
      out.SetPixel(x + px, y + py, dark ? Engine::Color(0.6f, 0.6f, 0.6f, 1) : Engine::Color(0.8f, 0.8f, 0.8f, 1));
    }
}

}  // namespace

void SpriteSheet::DrawNumber(Engine::Texture2D& image, int x, int top, int number, Engine::Color color) {
  // Negative numbers are drawn as 0, so the text holds digits only and ch - '0' stays inside the
  // font table.
  const std::string text = std::to_string(std::max(0, number));
  for (char ch : text) {
    const auto& glyph = kDigits[ch - '0'];
    // Bit value 4 is the left column. Rows count down from the top, so in a 50-pixel-high image
    // top 1, row 0 lands on y 48.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (glyph[row] & (4 >> col)) image.SetPixel(x + col, image.height() - 1 - (top + row), color);
    x += 4;
  }
}

Engine::Texture2D SpriteSheet::Sheet(const BakedSpriteSet& set, int scale) {
  scale = std::clamp(scale, 1, 16);
  const int frames = set.frameCount();
  struct Row {
    int w = 0, h = 0;
  };
  std::vector<Row> rows(set.directions.size());
  for (size_t d = 0; d < set.directions.size(); ++d) {
    // Only body sprites set the sizes. A direction without any keeps height 0, so it gets its
    // number but no cells.
    for (const auto& s : set.directions[d].body) {
      if (!s) continue;
      rows[d].w = std::max(rows[d].w, static_cast<int>(s->rect.width) * scale);
      rows[d].h = std::max(rows[d].h, static_cast<int>(s->rect.height) * scale);
    }
  }
  // Columns are as wide as the widest direction; each cell is its direction's size.
  int column = 0;
  for (const Row& r : rows) column = std::max(column, r.w);
  // Three frames with a 20-pixel column give 8 + 2 + 3 x 22 = 76.
  const int width = kLabel + kSeparator + frames * (column + kSeparator);
  int height = kLabel + kSeparator;
  for (const Row& r : rows) height += r.h + kSeparator;
  Engine::Texture2D out(width, height, kBackground);
  for (int i = 0; i < frames; ++i) DrawNumber(out, kLabel + kSeparator + i * (column + kSeparator), 1, i, kInk);
  int top = kLabel + kSeparator;  // from the picture's top
  for (size_t d = 0; d < rows.size(); ++d) {
    const Row& r = rows[d];
    DrawNumber(out, 1, top, static_cast<int>(d), kInk);
    // A single 30-pixel row makes height 42 and top 10, so y is 2, which leaves the bottom
    // separator free.
    const int y = height - top - r.h;  // bottom-left of the row's cells
    for (int i = 0; i < frames && r.h > 0; ++i) {
      const int x = kLabel + kSeparator + i * (column + kSeparator);
      Checker(out, x, y, r.w, r.h);
      const auto& dir = set.directions[d];
      auto layer = [&](const std::vector<Engine::SpritePtr>& list) -> const Engine::Texture2D* {
        // A list may be shorter than the frame count or hold gaps; Blend skips a null layer.
        if (static_cast<size_t>(i) >= list.size() || !list[static_cast<size_t>(i)]) return nullptr;
        return set.PixelsOf(list[static_cast<size_t>(i)].get()).get();
      };
      Blend(out, layer(dir.shadows), x, y, scale);
      Blend(out, layer(dir.body), x, y, scale);
      Blend(out, layer(dir.colors), x, y, scale);
    }
    top += r.h + kSeparator;
  }
  return out;
}

Engine::Texture2D SpriteSheet::Strip(const std::vector<std::pair<int, Engine::Texture2DPtr>>& cells) {
  int width = kSeparator, h = 0;
  for (const auto& [step, img] : cells) {
    width += (img ? img->width() : 0) + kSeparator;
    h = std::max(h, img ? img->height() : 0);
  }
  const int height = kLabel + kSeparator + h + kSeparator;
  Engine::Texture2D out(std::max(width, 1), height, kBackground);
  int x = kSeparator;
  for (const auto& [step, img] : cells) {
    DrawNumber(out, x, 1, step, kInk);
    if (img) {
      // The checkerboard fills the full height h, with shorter pictures standing on its bottom
      // edge.
      Checker(out, x, kSeparator, img->width(), h);
      Blend(out, img.get(), x, kSeparator, 1);
      x += img->width() + kSeparator;
    }
  }
  return out;
}

}  // namespace Quill::TwoD
