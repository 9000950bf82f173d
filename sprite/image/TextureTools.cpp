/*
 * Resizes on the CPU by walking the target's pixels in row order, mapping each one back to a
 * source position and sampling there with the chosen filter. Nearest and Biliner read through the
 * clamping accessor p, while Average clips its box to the source and takes the plain mean of the
 * texels inside.
 */
#include "sprite/image/TextureTools.h"

#include <algorithm>
#include <cmath>

namespace Quill::Tools {

namespace {
int HalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Engine::Texture2D TextureTools::ResizeTexture(const Engine::Texture2D& source, ImageFilterMode pFilterMode,
                                              float pScale) {
  const int srcW = source.width();
  const int srcH = source.height();
  const int newW = std::max(0, HalfEven(static_cast<float>(srcW) * pScale));
  const int newH = std::max(0, HalfEven(static_cast<float>(srcH) * pScale));
  Engine::Texture2D out(newW, newH, Engine::Color::clear());
  // The divisions by newW and newH below rely on this exit. A 4-wide source at scale 0.1 rounds
  // from 0.4 to 0 and ends here, as does a negative scale.
  if (newW == 0 || newH == 0 || srcW == 0 || srcH == 0) return out;
  const auto& src = source.GetPixels();
  auto& dst = out.pixels();
  auto p = [&](int c, int r) -> const Engine::Color& {
    c = std::clamp(c, 0, srcW - 1);
    r = std::clamp(r, 0, srcH - 1);
    return src[static_cast<size_t>(r) * static_cast<size_t>(srcW) + static_cast<size_t>(c)];
  };
  const float fw = static_cast<float>(srcW);
  const float fh = static_cast<float>(srcH);
  // Half the source span one target pixel covers: 8 wide reduced to 4 gives 8 / 4 * 0.5 = 1 texel
  // to each side.
  const float hx = fw / static_cast<float>(newW) * 0.5f;
  const float hy = fh / static_cast<float>(newH) * 0.5f;
  for (int i = 0; i < newW * newH; ++i) {
    // Positions carry no half-pixel offset: reducing 8 wide to 4 puts target columns 0 to 3 at 0,
    // 2, 4 and 6.
    const float x = static_cast<float>(i % newW) / static_cast<float>(newW) * fw;
    const float y = static_cast<float>(i / newW) / static_cast<float>(newH) * fh;
    Engine::Color c = Engine::Color::clear();
    switch (pFilterMode) {
      case ImageFilterMode::Average: {
        // The box is half-open and clipped to the source. With 8 wide reduced to 4, x = 2 averages
        // columns 1 and 2, but x = 0 has only column 0 left.
        const int x0 = std::max(static_cast<int>(std::floor(x - hx)), 0);
        const int x1 = std::min(static_cast<int>(std::ceil(x + hx)), srcW);
        const int y0 = std::max(static_cast<int>(std::floor(y - hy)), 0);
        const int y1 = std::min(static_cast<int>(std::ceil(y + hy)), srcH);
        float r = 0, g = 0, b = 0, a = 0;
        int n = 0;
        for (int row = y0; row < y1; ++row) {
          for (int col = x0; col < x1; ++col) {
            const Engine::Color& s =
                src[static_cast<size_t>(row) * static_cast<size_t>(srcW) + static_cast<size_t>(col)];
            r += s.r;
            g += s.g;
            b += s.b;
            a += s.a;
            ++n;
          }
        }
        if (n > 0)
          c = {r / static_cast<float>(n), g / static_cast<float>(n), b / static_cast<float>(n),
               a / static_cast<float>(n)};
        break;
      }
      case ImageFilterMode::Biliner: {
        const int x0 = static_cast<int>(std::floor(x));
        const int x1 = static_cast<int>(std::ceil(x));
        const int y0 = static_cast<int>(std::floor(y));
        const int y1 = static_cast<int>(std::ceil(y));
        // On a whole x, floor and ceil agree, fx is 0 and the texel passes through unblended.
        const float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f);
        const float fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
        Engine::Color lower = Lerp(p(x0, y0), p(x1, y0), fx);
        Engine::Color upper = Lerp(p(x0, y1), p(x1, y1), fx);
        c = Lerp(lower, upper, fy);
        break;
      }
      case ImageFilterMode::Nearest:
        // Doubling a 2-wide source gives x = 0, 0.5, 1 and 1.5, rounded to 0, 0, 1 and 2; p pulls
        // the 2 back to column 1.
        c = p(HalfEven(x), HalfEven(y));
        break;
    }
    dst[static_cast<size_t>(i)] = c;
  }
  return out;
}

}  // namespace Quill::Tools
