/*
 * Builds and samples curves made of keyframes. Insertion goes through AddKey, which keeps keys_
 * strictly ascending with finite times; Evaluate relies on that order for its binary search and
 * for dividing by the gap between two keys. Adding, moving or removing a key can shift the index
 * of others.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const auto& k : keys)
    if (AddKey(k) < 0) Log::Warningf("curve: key at time {} dropped (duplicate or not finite)", k.time);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  float dt = timeEnd - timeStart;
  // Equal times get slope 0 instead of a division by zero; the constructor then drops the second
  // key as a duplicate.
  float slope = dt != 0 ? (valueEnd - valueStart) / dt : 0.0f;
  return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Written so a NaN time falls to the first key.
  if (!(time > keys_.front().time)) return keys_.front().value;
  // Past this check time lies strictly between the first and last key, so the search below finds
  // neither begin nor end and next - 1 is valid.
  if (time >= keys_.back().time) return keys_.back().value;

  auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, ByTime);
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // An infinite tangent makes a step: the value holds until the next key.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  // Never zero, as no two keys share a time. Tangents are slopes in value per second, so dt scales
  // them to the segment: from (0, 0) to (2, 4) with both slopes 2, time 1 gives 0.125 * 2 * 2 +
  // 0.5 * 4 - 0.125 * 2 * 2 = 2.
  float dt = k1.time - k0.time;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  if (!std::isfinite(key.time)) return -1;
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (at != keys_.end() && at->time == key.time) return -1;
  auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

int AnimationCurve::MoveKey(int index, Keyframe key) {
  if (index < 0 || index >= Length()) {
    Log::Warningf("curve: no key at index {} to move (curve has {})", index, Length());
    return -1;
  }
  // Taken out first so the key may keep its own time without counting as a duplicate. If the new
  // time is refused, the old key goes back into its place.
  Keyframe old = keys_[static_cast<size_t>(index)];
  keys_.erase(keys_.begin() + index);
  int added = AddKey(key);
  if (added < 0) AddKey(old);
  return added;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) {
    Log::Warningf("curve: no key at index {} to remove (curve has {})", index, Length());
    return;
  }
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

}  // namespace Engine
