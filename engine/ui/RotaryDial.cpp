/*
 * Turns a dial by the change in the pointer's direction around its centre, keeping the angle from
 * 0 up to but not including 360.
 */
#include "engine/ui/RotaryDial.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/PointerEventData.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void RotaryDial::SetAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
  if (a < 0.0f) a += 360.0f;
  // fmod of a tiny negative value rounds up to 360.
  angle_ = a >= 360.0f ? 0.0f : a;
}

Vector2 RotaryDial::Centre() const {
  const Vector3 p = transform()->position();
  return {p.x, p.y};
}

void RotaryDial::TurnTowards(Vector2 screenPoint) {
  const Vector2 c = Centre();
  if (lastPoint_) {
    const float before = std::atan2(lastPoint_->y - c.y, lastPoint_->x - c.x);
    const float now = std::atan2(screenPoint.y - c.y, screenPoint.x - c.x);
    // When the pointer crosses the atan2 seam from 179 to -179 degrees the difference is -358;
    // added to an angle of 10 it gives -348, which SetAngle turns into 12, the intended 2 degree
    // step.
    SetAngle(angle_ + (now - before) * 180.0f / kPi);
  }
  lastPoint_ = screenPoint;
}

void RotaryDial::OnBeginDrag(PointerEventData& data) {
  // Without the reset, the dial would jump by the angle between the last drag's end and this
  // press.
  lastPoint_.reset();
  TurnTowards(data.position);
}

void RotaryDial::OnDrag(PointerEventData& data) { TurnTowards(data.position); }

void RotaryDial::OnEndDrag(PointerEventData& data) { TurnTowards(data.position); }

}  // namespace Engine
