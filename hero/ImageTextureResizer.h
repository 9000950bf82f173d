#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Hero {

// A reference size for an image's texture and the rectangle showing it. On a
// tall screen (height at least twice the width) it compares the reference
// aspect with the screen's; it resizes nothing, since no rule says how.
class ImageTextureResizer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, ImageTextureResizer)
  ENGINE_COMPONENT(ImageTextureResizer)

  int nWidth = 1080;
  int nHeight = 1920;
  Engine::Ref<Engine::RectTransform> tr;

  void Start() override;
  // The reference aspect (width over height) is wider than the screen's;
  // false on a screen that is not tall or a size of zero.
  static bool WiderThanScreen(int width, int height, int screenWidth, int screenHeight);
  // What the last start found.
  bool Wider() const { return _wider; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _wider = false;
};

}  // namespace VantrelPuzzle::Hero
