#pragma once
#include "engine/Component.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {

// Base of everything drawn on a UI object and hit by screen-position pointer
// events (images, texts). Enabled graphics on active objects are registered
// for the pointer raycast; raycastTarget = false lets touches pass through.
class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& other) : Component(other), raycastTarget(other.raycastTarget), color(other.color) {}
  ~Graphic() override;

  bool raycastTarget = true;
  Color color = Color::white();

  // Screen-space overlay: world units are screen pixels; the hit area is the
  // object's RectTransform rectangle (an object without one is never hit).
  virtual bool RaycastContains(Vector2 screenPosition) const;
  // Higher wins; a canvas's sort order goes here. Ties go by hierarchy order
  // (later drawn is on top).
  virtual int RaycastSortOrder() const { return 0; }

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_COMPONENT(Graphic)
};

}  // namespace Engine
