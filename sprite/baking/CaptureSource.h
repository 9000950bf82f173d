#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/Texture2D.h"
#include "engine/core/Color.h"

namespace Quill::TwoD {

// What a capture sees of the baking scene: the running generator's direction,
// frame and pass (None for the calibration shot), the subject's state and
// the scene's switches as the capture found them.
struct CaptureView {
  enum class Pass { None, Body, Shadow, Color };
  std::string character;
  std::string animationName;
  int direction = 0;
  int maxDirection = 4;
  int frame = 0;
  int frames = 1;
  Pass pass = Pass::Body;
  bool particle = false;
  float age = 0.0f;       // seconds into the clip (frame / frame rate)
  float duration = 1.0f;  // clip length
  Engine::Color clearColor = Engine::Color::clear();
  float rootYaw = 0.0f;     // the root's turning, degrees
  std::string state;        // the subject's animation state
  float stateTime = 0.0f;   // and its time
  bool shadowOnly = false;  // the subject's renderers cast shadows only
  bool floorShown = false;
  int colorTexture = 1;  // texture the colour packs show (1 or 2)
  bool particleInstance = false;
  // Screen y of the calibration lines, in capture pixels.
  float lineTop = 0.0f;
  float lineBot = 0.0f;
};

// Renders the main camera of the baking scene into a w x h picture.
class ICaptureSource {
 public:
  virtual ~ICaptureSource() = default;
  virtual Engine::Texture2D Capture(const CaptureView& view, int w, int h) = 0;
};

// A deterministic software renderer: a hard-edged ellipse torso with a limb
// whose angle follows the direction and the animation phase; the shadow pass
// is a two-tone ellipse darker than the background; the colour pass recolours
// the torso's top band; particles are a ring growing with age on black.
class SyntheticCapture : public ICaptureSource {
 public:
  Engine::Color tint{0.75f, 0.7f, 0.55f, 1.0f};
  Engine::Color teamColor{0.85f, 0.15f, 0.2f, 1.0f};
  Engine::Texture2D Capture(const CaptureView& view, int w, int h) override;
};

// Pre-rendered captures "<folder>/<character>/<animation>/<d>/<i>.png",
// "s<i>.png", "c<i>.png" (the layout --dump-captures writes); the calibration
// shot is "<folder>/mask.png", else body frame 0 of direction 0 of the
// character's first animation. A missing or broken file gives the clear
// colour, logged once per file.
class FramesCapture : public ICaptureSource {
 public:
  explicit FramesCapture(std::filesystem::path folder) : folder_(std::move(folder)) {}
  Engine::Texture2D Capture(const CaptureView& view, int w, int h) override;

 private:
  std::filesystem::path folder_;
  std::set<std::string> logged_;
};

}  // namespace Quill::TwoD
