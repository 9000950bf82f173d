/*
 * Passes a rectangle's local rotation on one chosen axis to the rotary dial on the same object.
 * Awake caches both components and CopyTo does the work when called; it does nothing until both
 * are found.
 */
#include "gameui/presentation/CopyRotToDial.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/RotaryDial.h"

namespace VantrelPuzzle {

void CopyRotToDial::Awake() {
  _rect = gameObject()->rectTransform();
  _dial = gameObject()->GetComponent<Engine::RotaryDial>();
}

void CopyRotToDial::CopyTo() {
  Engine::RotaryDial* dial = _dial.Get();
  Engine::RectTransform* rect = _rect.Get();
  if (!dial || !rect) return;
  const Engine::Vector3 euler = rect->localEulerAngles();
  // Any value other than X or Y reads the z angle.
  const float angle = angleType == AngleType::X ? euler.x : angleType == AngleType::Y ? euler.y : euler.z;
  dial->SetAngle(angle);
  dial->ForgetLastPointer();
}

void CopyRotToDial::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_dial);
  map.Remap(_rect);
}

}  // namespace VantrelPuzzle
