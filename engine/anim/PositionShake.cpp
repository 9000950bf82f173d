/*
 * Shakes a position by walking through offsets drawn before the tween starts. Swings makes the end
 * points, OffsetAt interpolates between them, and Start runs a 0 to 1 tween that adds the offset
 * to a rest position. Because the drawing is done up front, the frame rate does not change the
 * path.
 */
#include "engine/anim/PositionShake.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

namespace Engine {

std::vector<Vector3> PositionShake::Swings(const PositionShakeParams& params, IRandomSource& source) {
  // A negative or non-finite duration counts as 0, which still yields the minimum of two swings.
  const float duration = std::isfinite(params.duration) ? Mathf::Max(0.0f, params.duration) : 0.0f;
  // Capped: a runaway vibrato must not allocate without bound.
  const float wanted = Mathf::Clamp(static_cast<float>(params.vibrato) * duration, 2.0f, 4096.0f);
  // Vibrato 10 over 1 second gives 10 swings: nine random ones and the closing zero.
  const int count = Mathf::RoundToInt(wanted);
  const float spread = Mathf::Clamp(params.randomness, 0.0f, 180.0f);
  std::vector<Vector3> swings;
  swings.reserve(static_cast<size_t>(count));
  float angle = source.Range(0.0f, 360.0f);
  for (int i = 1; i < count; ++i) {
    // A half turn plus a random deviation. Spread 0 swings back and forth along one line; 90 turns
    // by 90 to 270 degrees.
    if (i > 1) angle += 180.0f + source.Range(-spread, spread);
    // With 10 swings the sizes fall from 0.9 at i = 1 to 0.1 at i = 9.
    const float size = params.fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
    const float rad = angle * Mathf::Deg2Rad;
    swings.push_back({Mathf::Cos(rad) * params.strength.x * size, Mathf::Sin(rad) * params.strength.y * size, 0.0f});
  }
  swings.push_back(Vector3::zero());
  return swings;
}

Vector3 PositionShake::OffsetAt(const std::vector<Vector3>& swings, float progress) {
  if (swings.empty()) return Vector3::zero();
  const float p = Mathf::Clamp01(progress);
  const float x = p * static_cast<float>(swings.size());
  // With 10 swings, progress 0.25 gives x = 2.5: halfway from swings[1] to swings[2]. At progress
  // 1, x = 10 is past the end, so the index stays at 9 and the fraction becomes 1, landing on the
  // last swing.
  const size_t index = std::min(static_cast<size_t>(x), swings.size() - 1);
  const Vector3 from = index == 0 ? Vector3::zero() : swings[index - 1];
  return Vector3::LerpUnclamped(from, swings[index], x - static_cast<float>(index));
}

Tween PositionShake::Start(std::function<Vector3()> get, std::function<void(Vector3)> set,
                           const PositionShakeParams& params, const Object* target, IRandomSource* source) {
  // Held by shared_ptr so that copies of the setter use the same swings and the same rest point.
  struct State {
    std::vector<Vector3> swings;
    std::optional<Vector3> rest;
  };
  auto state = std::make_shared<State>();
  state->swings = Swings(params, source ? *source : Random::Source());
  const float duration = std::isfinite(params.duration) ? Mathf::Max(0.0f, params.duration) : 0.0f;
  Tween tween = Tweens::FromTo(
      [state, get = std::move(get), set = std::move(set)](float progress) {
        // Read once and reused, so each step sets rest plus offset and the offsets never add up.
        if (!state->rest) state->rest = get ? get() : Vector3::zero();
        if (set) set(*state->rest + OffsetAt(state->swings, progress));
      },
      0.0f, 1.0f, duration);
  // Any other ease would make the swings uneven in time.
  tween.SetEase(Ease::Linear);
  if (target) tween.SetTarget(target);
  return tween;
}

Tween PositionShake::LocalPosition(Transform* transform, const PositionShakeParams& params, IRandomSource* source) {
  // Captured as a Ref instead of a raw pointer, so the callbacks can check whether the transform
  // is still there.
  Ref<Transform> ref(transform);
  return Start([ref] { return ref ? ref->localPosition() : Vector3::zero(); },
               [ref](Vector3 v) {
                 if (Transform* t = ref.Get()) t->SetLocalPosition(v);
               },
               params, transform, source);
}

}  // namespace Engine
