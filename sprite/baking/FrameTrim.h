#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/core/Color.h"

namespace Quill::TwoD {

struct QuillRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  QuillRect() = default;
  QuillRect(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}
  bool operator==(const QuillRect&) const = default;
};

// The frames of one baked direction, all of one size before the crop. A null
// shadow or colour entry is a pass that was not captured.
struct DirectionFrames {
  std::vector<Engine::Texture2D> body;
  std::vector<std::optional<Engine::Texture2D>> shadows;
  std::vector<std::optional<Engine::Texture2D>> colors;
};

// Crops a direction's frames to one rectangle and turns the shadow and colour
// captures into their layers.
class FrameTrim {
 public:
  // Red, green and blue equal at 1/1000 (halves to even); alpha ignored.
  static bool CompareColor(Engine::Color c1, Engine::Color c2);
  static bool CompareColorAlpha(Engine::Color c1, Engine::Color c2);
  // "RGBA(r, g, b, a)" with three decimals each, and back.
  static std::string ColorKey(Engine::Color c);
  static Engine::Color StringToColor(const std::string& s);
  static bool IsLowerColor(Engine::Color c1, Engine::Color c2);
  static float GetAlphaOfColor(Engine::Color highest, Engine::Color lowest, float highestAlpha, float lowestAlpha,
                               Engine::Color color);

  // The smallest rectangle holding the content of every frame; nullopt when
  // no frame has any content (the rectangle would have a negative size).
  // Particle frames count opaque black as background.
  static std::optional<QuillRect> GetMaxBound(const DirectionFrames& frames, Engine::Color maskColor, bool particle);

  // Crops every layer to `rect`, clears colour pixels equal to the body's and
  // grades the shadow's alpha from its most frequent tone. A shadow pass that
  // shows only background, or whose tone is as bright as the background,
  // leaves that frame without a shadow (the latter is logged).
  static void Trim(DirectionFrames& frames, const QuillRect& rect, Engine::Color maskColor, Engine::Color shadowColor,
                   bool hasColors);
};

}  // namespace Quill::TwoD
