/*
 * Fits a root screen-space canvas to the screen and works out which canvas decides the draw order.
 * The fit runs on enable, on every late update and on a scale change, so size, scale and position
 * set elsewhere on that rectangle are overwritten. Sort order is looked up through the parents on
 * each call, with nothing cached.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/device/Screen.h"
#include "engine/core/Log.h"

namespace Engine {

void Canvas::SetScaleFactor(float f) {
  // Written as a negation so that NaN is refused too; FitToScreen divides by this value.
  if (!(f > 0.0f)) {
    Log::Warning("ui: canvas scale factor must be above 0; kept", name());
    return;
  }
  scaleFactor_ = f;
  FitToScreen();
}

bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return !p || !p->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* go = gameObject() ? gameObject()->parent() : nullptr; go; go = go->parent()) {
    // No early exit: the last canvas met is the outermost.
    if (auto* c = go->GetComponent<Canvas>()) root = c;
  }
  return root;
}

int Canvas::renderOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  // gameObject() can't be null here, since isRootCanvas() is true without one.
  GameObject* p = gameObject()->parent();
  Canvas* outer = p ? p->GetComponentInParent<Canvas>(true) : nullptr;
  return outer ? outer->renderOrder() : sortingOrder;
}

int Canvas::SortOrderFor(const Component* c) {
  if (!c || !c->gameObject()) return 0;
  Canvas* canvas = c->gameObject()->GetComponentInParent<Canvas>(true);
  return canvas ? canvas->renderOrder() : 0;
}

void Canvas::FitToScreen() {
  if (renderMode == RenderMode::WorldSpace || !gameObject() || !isRootCanvas()) return;
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt) return;
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  // Overlay placement: world units are screen pixels, the origin bottom-left.
  rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  // Scaling undoes the division: at 1920x1080 with factor 2, a 960x540 rectangle covers the full
  // screen.
  rt->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rt->SetLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
}

}  // namespace Engine
