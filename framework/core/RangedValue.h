#pragma once
#include <math.h>
#include <stdexcept>

#include "PellowCore.h"

namespace Drovane {

// A value kept inside [Min, Max] on every write. The constructor stores the
// value as given; only writes through Value are ranged.
template <typename T>
class RangedValue {
 public:
  RangedValue(T value, T min, T max) : _min(min), _max(max), _value(value) {}
  virtual ~RangedValue() = default;

  T Min() const { return _min; }
  T Max() const { return _max; }
  T Value() const { return GetValue(); }
  void SetValue(T t) { _value = ToRangedValue(t); }

  virtual T GetValue() const { return _value; }
  virtual T ToRangedValue(T t) const = 0;

 protected:
  void SetMin(T min) { _min = min; }
  void SetMax(T max) { _max = max; }

  T _min;
  T _max;
  T _value;
};

// Clamp; an inverted range fails on every write.
class RangedInt : public RangedValue<int> {
 public:
  using RangedValue::RangedValue;
  int ToRangedValue(int t) const override {
    if (_max < _min) throw std::invalid_argument("RangedInt: Max is below Min");
    return t < _min ? _min : (t > _max ? _max : t);
  }
};

// One-step wrap: past Max gives Min, below Min gives Max.
class RangedIntLoop : public RangedValue<int> {
 public:
  using RangedValue::RangedValue;
  int ToRangedValue(int t) const override { return t > _max ? _min : (t < _min ? _max : t); }
};

class RangedFloat : public RangedValue<float> {
 public:
  using RangedValue::RangedValue;
  float ToRangedValue(float t) const override {
    if (_min > _max) throw std::invalid_argument("RangedFloat: Min is above Max");
    return t < _min ? _min : (t > _max ? _max : t);
  }
};

// Wrap by one remainder step (fmodf: the sign of the dividend). The result is
// not clamped, so a wide step may still leave the range. A remainder by 0 (a
// bound of 0 on the side the value left) has no answer; the minimum is
// returned instead of a NaN.
class RangedFloatLoop : public RangedValue<float> {
 public:
  using RangedValue::RangedValue;
  float ToRangedValue(float t) const override {
    if (t > _max) {
      if (_max == 0.0f) return _min;
      return _min + fmodf(t, _max);
    }
    if (t < _min) {
      if (_min == 0.0f) return _min;
      return _max - (_min - fmodf(t, _min));
    }
    return t;
  }
};

}  // namespace Drovane
