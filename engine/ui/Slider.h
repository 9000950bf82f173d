#pragma once
#include <utility>

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine {

// A value between minValue and maxValue (rounded when wholeNumbers). Changing
// the value, or bounds that move it, raises onValueChanged with the new value.
class Slider : public Selectable {
 public:
  enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Slider() = default;
  Slider(const Slider&) = default;

  Signal<float> onValueChanged;
  // Run-time value listeners; persistent (layout-bound) ones stay.
  int AddValueChangedListener(Signal<float>::Listener fn) { return onValueChanged.AddListener(std::move(fn)); }
  void RemoveAllValueChangedListeners() { onValueChanged.RemoveAllListeners(); }
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void RemapReferences(const CloneMap& map) override;
  ENGINE_COMPONENT(Slider)

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
};

}  // namespace Engine
