#pragma once
#include <functional>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Graphic;
class Object;
class RectTransform;
class Transform;

// Makes tweens. Object tweens take their object as target: destroying it
// kills them. Float, vector and colour tweens run a getter/setter pair (give
// SetTarget an object to tie them to one). The default ease is OutQuad.
class Tweens {
 public:
  static Tween Scale(Transform* t, Vector3 to, float duration);
  static Tween Scale(Transform* t, float to, float duration);
  static Tween ScaleX(Transform* t, float to, float duration);
  static Tween ScaleY(Transform* t, float to, float duration);
  static Tween LocalMove(Transform* t, Vector3 to, float duration);
  static Tween LocalMoveX(Transform* t, float to, float duration);
  static Tween LocalMoveY(Transform* t, float to, float duration);
  static Tween Move(Transform* t, Vector3 to, float duration);
  static Tween LocalRotate(Transform* t, Vector3 toEuler, float duration);
  static Tween AnchorPos(RectTransform* t, Vector2 to, float duration);
  static Tween Color(Graphic* g, Engine::Color to, float duration);
  static Tween Fade(Graphic* g, float toAlpha, float duration);

  static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration);
  static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration);
  static Tween To(std::function<Engine::Color()> get, std::function<void(Engine::Color)> set, Engine::Color to,
                  float duration);
  // From `from` to `to`, without reading a start value.
  static Tween FromTo(std::function<void(float)> set, float from, float to, float duration);

  // Shakes about the start value and ends on it. vibrato: direction changes
  // per second; randomness (0..180) lowers some swings; fadeOut shrinks them
  // towards the end. Deterministic: the same on every run.
  static Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
                     int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
  static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);
  static Tween ShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato = 10,
                              float randomness = 90.0f, bool fadeOut = true);

  static Sequence NewSequence();

  // Kills the running tweens tied to the target; returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Live tweens and sequences, not counting those inside sequences.
  static int ActiveCount();
};

}  // namespace Engine
