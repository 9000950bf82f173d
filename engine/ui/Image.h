#pragma once
#include "engine/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"

namespace Engine {

// A drawn picture as data. What shows is overrideSprite when set, else sprite.
// Hit testing also honours CanvasGroup.blocksRaycasts above the object.
class Image : public Graphic {
 public:
  enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
  // radial ones BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3 (Radial90)
  // or Bottom 0, Left 1, Top 2, Right 3 (Radial180, Radial360).
  using FillOrigin = int;

  Image() = default;
  Image(const Image&) = default;

  SpritePtr sprite;
  SpritePtr overrideSprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  bool useSpriteMesh = false;
  float pixelsPerUnitMultiplier = 1.0f;
  MaterialPtr material;

  const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // Sets the rectangle to the shown sprite's pixel size.
  void SetNativeSize();
  float preferredWidth() const;
  float preferredHeight() const;

  bool RaycastContains(Vector2 screenPosition) const override;
  int RaycastSortOrder() const override;
  ENGINE_COMPONENT(Image)

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace Engine
