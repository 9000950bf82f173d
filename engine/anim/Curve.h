#pragma once
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A curve of cubic Hermite segments between keyframes, held at the first and
// last key's value outside their times. Keys stay sorted by time.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // 0 for a curve without keys.
  float Evaluate(float time) const;

  // Index of the new key, or -1 when a key already sits at that time or the
  // time is not finite.
  int AddKey(Keyframe key);
  int AddKey(float time, float value);
  // Replaces the key at index and re-sorts; returns its new index, or -1.
  int MoveKey(int index, Keyframe key);
  void RemoveKey(int index);

  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }
  // Time of the last key; 0 without keys.
  float LastKeyTime() const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
