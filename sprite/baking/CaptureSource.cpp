/*
 * Supplies the pictures for baking, either drawn in software or read from PNG files. Both sources
 * take the subject, pass and frame from the CaptureView and return an image of the requested size.
 * The drawn one depends only on the view, the size and its two tints, so equal input gives equal
 * pictures; the file one falls back to a flat background when a picture cannot be used.
 */
#include "sprite/baking/CaptureSource.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace Quill::TwoD {

namespace {
constexpr float kPi = 3.14159265f;

// Clamping t to 0..1 makes points beyond an end measure to that end. If both ends coincide, 0/0
// gives NaN, which fmin replaces by 1, so the result is still the distance to that point.
float DistToSegment(float px, float py, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay;
  float t = ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy);
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

Engine::Texture2D SyntheticCapture::Capture(const CaptureView& v, int w, int h) {
  const float cx = static_cast<float>(w) * 0.5f;
  const float unit = std::fabs(v.lineTop - v.lineBot);  // the model's height
  if (v.particle) {
    Engine::Texture2D img(w, h, Engine::Color::black());
    // Sparks cast no shadow, and the effect shows only while it exists.
    if (v.pass == CaptureView::Pass::Shadow || !v.particleInstance) return img;
    const float cy = (v.lineTop + v.lineBot) * 0.5f;
    // Grows linearly from 8% to 43% of the height: with unit 100, duration 2 and age 1 it is 100 *
    // (0.08 + 0.175) = 25.5 pixels. The floor on the duration avoids a division by zero.
    const float radius = unit * (0.08f + 0.35f * v.age / std::fmax(v.duration, 1e-6f));
    const float thick = std::fmax(1.5f, unit * 0.05f);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        if (std::fabs(d - radius) <= thick) img.SetPixel(x, y, {1.0f, 0.6f, 0.1f, 1.0f});
      }
    return img;
  }
  const float bearing = static_cast<float>(v.direction) * 2.0f * kPi / static_cast<float>(std::max(1, v.maxDirection));
  // Frame 2 of 8 gives 0.25 and the last frame 0.875, never 1, so a looping clip does not show its
  // first pose twice.
  const float phase = static_cast<float>(v.frame) / static_cast<float>(std::max(1, v.frames));
  if (v.pass == CaptureView::Pass::Shadow) {
    Engine::Color floor = v.clearColor;
    // The shadow picture is opaque even when the clear colour is transparent.
    floor.a = 1.0f;
    Engine::Texture2D img(w, h, floor);
    const float sx = cx + std::sin(bearing) * unit * 0.12f;
    const float sy = v.lineBot;
    const float rx = unit * 0.35f, ry = unit * 0.09f;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float dx = (static_cast<float>(x) + 0.5f - sx) / rx, dy = (static_cast<float>(y) + 0.5f - sy) / ry;
        float r2 = dx * dx + dy * dy;
        // Dividing by the radii made the ellipse a unit circle, so r2 <= 1 is inside. The cut at
        // 0.5 gives the dark core half of the area and the paler rim the other half.
        if (r2 <= 0.5f)
          img.SetPixel(x, y, {floor.r * 0.45f, floor.g * 0.45f, floor.b * 0.45f, 1});
        else if (r2 <= 1.0f)
          img.SetPixel(x, y, {floor.r * 0.7f, floor.g * 0.7f, floor.b * 0.7f, 1});
      }
    return img;
  }
  Engine::Texture2D img(w, h, v.clearColor);
  const float cy = v.lineBot + unit * 0.5f;
  const float rx = unit * 0.2f, ry = unit * 0.45f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) {
        // With a height of 100 the band starts 0.4 * 45 = 18 pixels above the centre. Torso pixels
        // below it match the body pass, which lets FrameTrim::Trim clear them from the colour
        // picture.
        bool band = v.pass == CaptureView::Pass::Color && dy > 0.4f;
        img.SetPixel(x, y, band ? teamColor : tint);
      }
    }
  // The limb turns with the direction and swings with the animation phase.
  // Each animation swings by its own amount, so their frames differ too.
  const float swing = 0.3f + 0.25f * static_cast<float>(v.animationName.size() % 4);
  const float angle = bearing + swing * std::sin(2.0f * kPi * phase);
  const float len = unit * 0.45f;
  const float ax = cx, ay = cy + unit * 0.1f;
  const float bx = ax + std::sin(angle) * len, by = ay + std::cos(angle) * len * 0.6f - unit * 0.1f;
  const float thick = std::fmax(1.5f, unit * 0.05f);
  const Engine::Color limb{tint.r * 0.5f, tint.g * 0.5f, tint.b * 0.6f, 1.0f};
  // Drawn last, so the limb covers the torso and its band alike in the body and colour passes.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (DistToSegment(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, ax, ay, bx, by) <= thick)
        img.SetPixel(x, y, limb);
    }
  return img;
}

Engine::Texture2D FramesCapture::Capture(const CaptureView& v, int w, int h) {
  const char* prefix = v.pass == CaptureView::Pass::Shadow ? "s" : v.pass == CaptureView::Pass::Color ? "c" : "";
  std::filesystem::path file = folder_ / v.character / v.animationName / std::to_string(v.direction) /
                               (prefix + std::to_string(v.frame) + ".png");
  if (v.pass == CaptureView::Pass::None) {
    file = folder_ / "mask.png";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      std::vector<std::filesystem::path> animations;
      // With the error code, a missing character folder gives an empty listing instead of an
      // exception; the path then stays at mask.png and the read below ends in the fallback.
      for (const auto& e : std::filesystem::directory_iterator(folder_ / v.character, ec))
        if (e.is_directory()) animations.push_back(e.path());
      // Directory listings come in no fixed order; sorting makes the choice repeatable.
      std::sort(animations.begin(), animations.end());
      if (!animations.empty()) file = animations.front() / "0" / "0.png";
    }
  }
  Engine::Png::Decoded d = Engine::Png::Read(file);
  // Nothing is scaled: a picture of another size is refused like a broken one.
  if (d.image && d.image->width() == w && d.image->height() == h) return *d.image;
  // insert reports true only for a path not seen before; the file itself is tried again on every
  // capture.
  if (logged_.insert(file.string()).second) {
    Engine::Log::Warningf("sprite: capture {} unusable ({}); using the clear colour", file.string(),
                          d.image ? "size differs" : d.error);
  }
  Engine::Color bg = v.clearColor;
  if (v.particle) bg = Engine::Color::black();
  if (v.pass == CaptureView::Pass::Shadow) bg.a = 1.0f;
  return Engine::Texture2D(w, h, bg);
}

}  // namespace Quill::TwoD
