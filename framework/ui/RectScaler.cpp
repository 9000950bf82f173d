/*
 * Keeps a picture covering its canvas by fitting it again on every Update. Start finds the canvas
 * and the own rectangle, and Reset applies the plain imageSize before Fit enlarges or shrinks it.
 * Where Fit cannot run for want of a canvas, that plain size stays.
 */
#include "framework/ui/RectScaler.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Drovane {

void RectScaler::Start() {
  if (!canvasRectTransform.IsAssigned()) {
    Engine::GameObject* parent = gameObject()->parent();
    if (Engine::Canvas* canvas = parent ? parent->GetComponentInParent<Engine::Canvas>(true) : nullptr) {
      canvasRectTransform = canvas->gameObject()->rectTransform();
    }
  }
  *_rectTransform = gameObject()->rectTransform();
  Reset();
}

void RectScaler::Reset() {
  if (Engine::RectTransform* rt = _rectTransform->Get()) rt->SetSizeDelta(imageSize);
  Fit();
}

// Before Start this only stores the size, since the rectangle is not looked up yet; Start then
// applies it.
void RectScaler::SetSize(float w, float h) {
  imageSize = {w, h};
  Reset();
}

void RectScaler::Fit() {
  Engine::RectTransform* canvas = canvasRectTransform.Get();
  Engine::RectTransform* rt = _rectTransform->Get();
  if (!canvas || !rt || imageSize.x == 0.0f || imageSize.y == 0.0f) return;
  const Engine::Rect c = canvas->rect();
  const float canvasAspect = c.height / c.width;
  const float imageAspect = imageSize.y / imageSize.x;
  // Aspects here are height over width. A 1920 by 1080 canvas has 0.5625, so a square picture
  // takes the width and becomes 1920 by 1920.
  if (canvasAspect <= imageAspect)
    rt->SetSizeDelta({c.width, c.width * imageSize.y / imageSize.x});
  else
    rt->SetSizeDelta({c.height * imageSize.x / imageSize.y, c.height});
}

void RectScaler::RemapReferences(const Engine::CloneMap& map) { map.Remap(canvasRectTransform); }

}  // namespace Drovane
