#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Signal.h"

namespace Engine {

// A scroll view as data: a content rectangle moved inside a viewport (the
// scroll view's own rectangle when none is set). The normalized position per
// axis is how far the viewport has travelled over the content's hidden part:
//   (viewMin - contentMin) / (contentSize - viewSize)
// 0 at the left / bottom edge, 1 at the right / top edge. There is no drag
// physics; positions and the visible window are set and read directly.
class ScrollRect : public Component {
 public:
  enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;
  ScrollRect(const ScrollRect&) = default;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  Vector2 velocity;
  Signal<Vector2> onValueChanged;

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return Normalized(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  float verticalNormalizedPosition() const { return Normalized(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  void StopMovement() { velocity = Vector2::zero(); }

  // The viewport's rectangle (in its own local space).
  Rect viewRect() const;
  // The content's rectangle in the viewport's local space.
  Rect contentRect() const;
  // The part of the content that shows, in the content's local space.
  Rect visibleRect() const;
  // Sets the viewport's size (the visible window) and keeps its pivot.
  void SetViewSize(Vector2 size);

  void RemapReferences(const CloneMap& map) override;
  ENGINE_COMPONENT(ScrollRect)

 private:
  RectTransform* View() const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float value);
};

}  // namespace Engine
