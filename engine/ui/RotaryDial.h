#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/core/Vector2.h"

namespace Engine {

class Camera;

// A dial turned by dragging around its centre: the angle (degrees, [0, 360))
// follows the pointer's turn since the last pointer point it saw.
class RotaryDial : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  RotaryDial() = default;
  RotaryDial(const RotaryDial&) = default;

  float Angle() const { return angle_; }
  // Normalised to [0, 360).
  void SetAngle(float degrees);
  // The next drag starts from the current angle, not from the last point seen.
  void ForgetLastPointer() { lastPoint_.reset(); }
  bool HasLastPointer() const { return lastPoint_.has_value(); }

  // Turns by the angle between the last point and `screenPoint` around the dial's centre.
  void TurnTowards(Vector2 screenPoint);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  ENGINE_COMPONENT(RotaryDial)

 private:
  Vector2 Centre() const;

  float angle_ = 0.0f;
  std::optional<Vector2> lastPoint_;
};

}  // namespace Engine
