/*
 * Crops the frames of one direction to a common rectangle and turns captured shadows into sprites
 * of one colour with varying alpha. GetMaxBound finds the rectangle that holds the content of all
 * frames, and Trim cuts to the rectangle it is given. The bound has to be taken first, since Trim
 * replaces the pictures in place. The mask is the shadow pictures' background, and both steps tell
 * shadow from background by it.
 */
#include "sprite/baking/FrameTrim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include "engine/core/Log.h"

namespace Quill::TwoD {

namespace {
// Rounding to thousandths lets tiny differences compare equal: 0.5001 and 0.5004 both become 500.
float R1000(float v) { return std::nearbyint(v * 1000.0f); }
float Sum(Engine::Color c) { return c.r + c.g + c.b; }

// Ordinary pixels count once they have any alpha. Particle frames lie on opaque black, so there a
// pixel counts by its squared distance from (0, 0, 0, 1).
bool Visible(Engine::Color c, bool particle) {
  if (!particle) return c.a > 0.0f;
  float d = c.r * c.r + c.g * c.g + c.b * c.b + (c.a - 1.0f) * (c.a - 1.0f);
  return d >= 9.99999944e-11f;
}

bool Content(const DirectionFrames& f, size_t i, int x, int y, Engine::Color mask, bool particle) {
  // The shadow's alpha plays no part, as its background may be opaque; only RGB is compared. The
  // shadow list may be shorter than the body list.
  if (i < f.shadows.size() && f.shadows[i] && !FrameTrim::CompareColor(f.shadows[i]->GetPixel(x, y), mask)) return true;
  return Visible(f.body[i].GetPixel(x, y), particle);
}
}  // namespace

bool FrameTrim::CompareColor(Engine::Color c1, Engine::Color c2) {
  return R1000(c1.r) == R1000(c2.r) && R1000(c1.g) == R1000(c2.g) && R1000(c1.b) == R1000(c2.b);
}

bool FrameTrim::CompareColorAlpha(Engine::Color c1, Engine::Color c2) {
  return CompareColor(c1, c2) && R1000(c1.a) == R1000(c2.a);
}

// Trim counts shadow tones by this text and StringToColor reads it back, so the two formats must
// change together.
std::string FrameTrim::ColorKey(Engine::Color c) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r), static_cast<double>(c.g),
                static_cast<double>(c.b), static_cast<double>(c.a));
  return buf;
}

Engine::Color FrameTrim::StringToColor(const std::string& s) {
  if (s.size() < 6) return Engine::Color::clear();
  // Drops the 5 characters of "RGBA(" and the closing bracket; components absent from the text
  // stay 0.
  std::string inner = s.substr(5, s.size() - 6);
  float v[4] = {0, 0, 0, 0};
  size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    size_t end = inner.find(", ", at);
    std::string part = inner.substr(at, end == std::string::npos ? std::string::npos : end - at);
    v[k] = std::strtof(part.c_str(), nullptr);
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return {v[0], v[1], v[2], v[3]};
}

bool FrameTrim::IsLowerColor(Engine::Color c1, Engine::Color c2) { return Sum(c1) < Sum(c2); }

float FrameTrim::GetAlphaOfColor(Engine::Color highest, Engine::Color lowest, float highestAlpha, float lowestAlpha,
                                 Engine::Color color) {
  // The darkest tone gets highestAlpha and the brightest lowestAlpha. With sums 1 and 3 and alphas
  // 0.8 and 0, a colour of sum 2 gets 0.4. The two reference sums must differ, as their difference
  // is the divisor.
  float a = highestAlpha - (highestAlpha - lowestAlpha) * (Sum(color) - Sum(lowest)) / (Sum(highest) - Sum(lowest));
  return std::clamp(a, 0.0f, 1.0f);
}

std::optional<QuillRect> FrameTrim::GetMaxBound(const DirectionFrames& f, Engine::Color mask, bool particle) {
  int left = 9999, bottom = 9999, right = 0, top = 0;
  bool any = false;
  for (size_t i = 0; i < f.body.size(); ++i) {
    const int w = f.body[i].width();
    const int h = f.body[i].height();
    int lo = -1, hi = -1, l = -1, r = -1;
    // Four scans move inwards, each stopping at the first row or column with content. Once this
    // one succeeds, the other three are bound to find something too.
    for (int y = 0; y < h && lo < 0; ++y)
      for (int x = 0; x < w; ++x)
        if (Content(f, i, x, y, mask, particle)) {
          lo = y;
          break;
        }
    if (lo < 0) continue;  // no content in this frame
    for (int y = h - 1; y >= 0 && hi < 0; --y)
      for (int x = 0; x < w; ++x)
        if (Content(f, i, x, y, mask, particle)) {
          hi = y;
          break;
        }
    for (int x = 0; x < w && l < 0; ++x)
      for (int y = 0; y < h; ++y)
        if (Content(f, i, x, y, mask, particle)) {
          l = x;
          break;
        }
    for (int x = w - 1; x >= 0 && r < 0; --x)
      for (int y = 0; y < h; ++y)
        if (Content(f, i, x, y, mask, particle)) {
          r = x;
          break;
        }
    any = true;
    bottom = std::min(bottom, lo);
    top = std::max(top, hi);
    left = std::min(left, l);
    right = std::max(right, r);
  }
  if (!any) return std::nullopt;
  // Both edges are inclusive, hence the + 1: columns 10 to 14 are 5 wide.
  return QuillRect(left, bottom, right - left + 1, top - bottom + 1);
}

void FrameTrim::Trim(DirectionFrames& f, const QuillRect& R, Engine::Color mask, Engine::Color shadowColor,
                     bool hasColors) {
  // Pads both lists with empty entries so that index i is valid in each.
  f.shadows.resize(f.body.size());
  f.colors.resize(f.body.size());
  for (size_t i = 0; i < f.body.size(); ++i) {
    Engine::Texture2D body(R.width, R.height);
    body.SetPixels(0, 0, R.width, R.height, f.body[i].GetPixels(R.x, R.y, R.width, R.height));
    f.body[i] = std::move(body);
    const auto& bodyPx = f.body[i].GetPixels();

    if (hasColors && f.colors[i]) {
      std::vector<Engine::Color> block = f.colors[i]->GetPixels(R.x, R.y, R.width, R.height);
      for (size_t p = 0; p < block.size(); ++p) {
        // Only pixels that differ from the body are kept. The body was cropped to the same
        // rectangle just above, so p names the same pixel in both.
        if (CompareColorAlpha(block[p], bodyPx[p])) block[p] = Engine::Color::clear();
      }
      Engine::Texture2D color(R.width, R.height);
      color.SetPixels(0, 0, R.width, R.height, block);
      f.colors[i] = std::move(color);
    } else {
      f.colors[i].reset();
    }

    if (!f.shadows[i]) continue;
    std::vector<Engine::Color> block = f.shadows[i]->GetPixels(R.x, R.y, R.width, R.height);
    // Keys in the order first met; the most frequent wins, the first among equals.
    std::map<std::string, std::pair<int, size_t>> counts;
    std::vector<std::string> order;
    for (const Engine::Color& c : block) {
      // Background pixels are not counted, or they could outnumber the shadow and be taken for its
      // tone.
      if (CompareColor(c, mask)) continue;
      std::string key = ColorKey(c);
      auto [it, inserted] = counts.try_emplace(key, 0, order.size());
      if (inserted) order.push_back(key);
      ++it->second.first;
    }
    if (order.empty()) {
      f.shadows[i].reset();
      continue;
    }
    const std::string* best = &order[0];
    int bestCount = counts[order[0]].first;
    for (const std::string& k : order) {
      if (counts[k].first > bestCount) {
        bestCount = counts[k].first;
        best = &k;
      }
    }
    // The commonest tone stands for the full shadow, and the other tones are graded against it.
    const Engine::Color F = StringToColor(*best);
    const float denom = Sum(mask) - Sum(F);
    if (denom == 0.0f) {
      Engine::Log::Warningf("sprite: frame {}: the shadow tone is as bright as the background; no shadow", i);
      f.shadows[i].reset();
      continue;
    }
    const float A = shadowColor.a;
    for (Engine::Color& p : block) {
      // Alpha falls with brightness, from A at the full tone to 0 at the background. With sums of
      // 3 for the mask and 1.2 for F, and A = 0.5, a pixel of sum 2.1 gets 0.5 - 0.5 * 0.9 / 1.8 =
      // 0.25, and a darker one of sum 0.3 gets 0.75, more than A.
      float a = std::clamp(A - A * (Sum(p) - Sum(F)) / denom, 0.0f, 1.0f);
      p = {shadowColor.r, shadowColor.g, shadowColor.b, a};
    }
    Engine::Texture2D shadow(R.width, R.height);
    shadow.SetPixels(0, 0, R.width, R.height, block);
    f.shadows[i] = std::move(shadow);
  }
}

}  // namespace Quill::TwoD
