#pragma once
#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Vector3.h"

namespace Engine {

class IRandomSource;
class Object;
class Transform;

// A positional shake whose swings are drawn from a random source (the
// engine's generator, Random, unless one is given), so a run seeded with
// Random::InitState repeats exactly. Unlike Tweens::Shake it swings in
// random directions of the x-y plane; z is left as it stands.
//
// The shake is vibrato x duration swings (at least 2), evenly timed. The
// first swing points anywhere; each later one turns back towards the rest
// point and away from straight back by up to `randomness` degrees, so the
// object vibrates about where it stood. With fadeOut the swing size shrinks
// evenly to zero; the last swing always ends on the rest point. The rest
// point is the position read when the tween first steps, so a shake started
// over a running one shakes about wherever the other has moved it.
struct PositionShakeParams {
  float duration = 1.0f;
  // Largest swing per axis; z is not used.
  Vector3 strength{1.0f, 1.0f, 0.0f};
  int vibrato = 10;
  float randomness = 90.0f;  // 0..180
  bool fadeOut = true;
};

class PositionShake {
 public:
  // The offsets from the rest point at the end of each swing; the last is zero.
  static std::vector<Vector3> Swings(const PositionShakeParams& params, IRandomSource& source);
  // The offset at progress 0..1 along those swings (straight lines between them).
  static Vector3 OffsetAt(const std::vector<Vector3>& swings, float progress);

  // Linear in time. The swings are drawn now. `target` ties the tween to an
  // object: destroying it kills the tween.
  static Tween Start(std::function<Vector3()> get, std::function<void(Vector3)> set, const PositionShakeParams& params,
                     const Object* target = nullptr, IRandomSource* source = nullptr);
  // Shakes the transform's local position; the transform is the target.
  static Tween LocalPosition(Transform* transform, const PositionShakeParams& params, IRandomSource* source = nullptr);
};

}  // namespace Engine
