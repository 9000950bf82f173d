/*
 * Keeps a number within two bounds: every setter ends in Set, which clamps, rounds if asked, and
 * can raise the event only when the stored value really changes.
 */
#include "engine/ui/Slider.h"

#include "engine/CloneMap.h"
#include "engine/core/Mathf.h"

namespace Engine {

float Slider::ClampValue(float v) const {
  // The bounds may be given in reverse, so they are sorted before clamping.
  float lo = Mathf::Min(min_, max_);
  float hi = Mathf::Max(min_, max_);
  float c = Mathf::Clamp(v, lo, hi);
  return whole_ ? Mathf::Round(c) : c;
}

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  // Pulls the value into the new range: with a maximum of 10, a value of 2 and a new minimum of 5,
  // it becomes 5 and listeners hear of it.
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  whole_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0.0f;
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(fillRect);
  map.Remap(handleRect);
}

}  // namespace Engine
