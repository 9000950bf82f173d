/*
 * Builds the ready-made tweens: the factories pack their type into a Vector4 and give TweenManager
 * a getter and a setter for it. The getter runs once, when the tween first starts, and the setter
 * on the steps from then on, so both must agree on which of x, y, z and w hold the value.
 * Component factories watch their object through a Ref and pass it as target, so Tick kills the
 * tween when it is gone; To, FromTo and Shake, which take plain functions, set no target. A null
 * component gives an inert handle.
 */
#include "engine/anim/Tweens.h"

#include <type_traits>

#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/TweenManager.h"

namespace Engine {

using TM = TweenManager;

namespace {
Vector4 V4(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
Vector4 V4(Vector2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
Vector4 V4(Color c) { return {c.r, c.g, c.b, c.a}; }
Vector4 V4(float f) { return {f, 0.0f, 0.0f, 0.0f}; }
Vector3 ToV3(Vector4 v) { return {v.x, v.y, v.z}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

// A getter/setter pair on a component that does nothing once it is gone. The
// accessors are captureless, so each closure holds only the handle and fits
// std::function's inline storage: starting a tween allocates nothing.
template <typename C, typename Get, typename Set>
Tween OnComponent(C* c, Vector4 to, float duration, Get, Set) {
  static_assert(std::is_empty_v<Get> && std::is_empty_v<Set>, "accessors capture nothing");
  // Tick checks targets only on tweens outside sequences, so inside one these closures are what
  // keeps a destroyed component from being touched: the getter yields an empty Vector4 and the
  // setter does nothing.
  Ref<C> ref(c);
  return TM::CreateValue(
      [ref]() -> Vector4 {
        C* p = ref.Get();
        // Get and Set arrive as types alone; since C++20 a captureless lambda can be
        // default-constructed on the spot.
        return p ? Get{}(*p) : Vector4{};
      },
      [ref](Vector4 v) {
        if (C* p = ref.Get()) Set{}(*p, v);
      },
      to, duration, c);
}

// Behaves like a handle to a killed tween, so callers may chain setters on the result without a
// null check.
Tween Dead() { return Tween(); }
}  // namespace

Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
  if (!t) return Dead();
  return OnComponent(t, V4(to), duration, [](Transform& x) { return V4(x.localScale()); },
                     [](Transform& x, Vector4 v) { x.SetLocalScale(ToV3(v)); });
}

Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

// The getter reads all three axes but the setter writes x alone, with y and z taken as they are at
// that moment, so a ScaleY on the same transform can run alongside.
Tween Tweens::ScaleX(Transform* t, float to, float duration) {
  if (!t) return Dead();
  Vector3 s = t->localScale();
  return OnComponent(t, V4(Vector3{to, s.y, s.z}), duration, [](Transform& x) { return V4(x.localScale()); },
                     [](Transform& x, Vector4 v) {
                       Vector3 now = x.localScale();
                       x.SetLocalScale({v.x, now.y, now.z});
                     });
}

Tween Tweens::ScaleY(Transform* t, float to, float duration) {
  if (!t) return Dead();
  Vector3 s = t->localScale();
  // The end sits in y because the setter reads v.y; the other two values are interpolated but not
  // used.
  return OnComponent(t, V4(Vector3{s.x, to, s.z}), duration, [](Transform& x) { return V4(x.localScale()); },
                     [](Transform& x, Vector4 v) {
                       Vector3 now = x.localScale();
                       x.SetLocalScale({now.x, v.y, now.z});
                     });
}

Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
  if (!t) return Dead();
  return OnComponent(t, V4(to), duration, [](Transform& x) { return V4(x.localPosition()); },
                     [](Transform& x, Vector4 v) { x.SetLocalPosition(ToV3(v)); });
}

Tween Tweens::LocalMoveX(Transform* t, float to, float duration) {
  if (!t) return Dead();
  return OnComponent(t, V4(Vector3{to, 0, 0}), duration, [](Transform& x) { return V4(x.localPosition()); },
                     [](Transform& x, Vector4 v) {
                       Vector3 now = x.localPosition();
                       x.SetLocalPosition({v.x, now.y, now.z});
                     });
}

Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
  if (!t) return Dead();
  return OnComponent(t, V4(Vector3{0, to, 0}), duration, [](Transform& x) { return V4(x.localPosition()); },
                     [](Transform& x, Vector4 v) {
                       Vector3 now = x.localPosition();
                       x.SetLocalPosition({now.x, v.y, now.z});
                     });
}

// Works on the world position, so a parent that moves meanwhile does not shift the path, as it
// would with LocalMove.
Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
  if (!t) return Dead();
  return OnComponent(t, V4(to), duration, [](Transform& x) { return V4(x.position()); },
                     [](Transform& x, Vector4 v) { x.SetPosition(ToV3(v)); });
}

// The angles are interpolated as three plain numbers, not along the shortest turn: from 350 to 10
// the value runs down through 180.
Tween Tweens::LocalRotate(Transform* t, Vector3 toEuler, float duration) {
  if (!t) return Dead();
  return OnComponent(t, V4(toEuler), duration, [](Transform& x) { return V4(x.localEulerAngles()); },
                     [](Transform& x, Vector4 v) { x.SetLocalEulerAngles(ToV3(v)); });
}

Tween Tweens::AnchorPos(RectTransform* t, Vector2 to, float duration) {
  if (!t) return Dead();
  return OnComponent(t, V4(to), duration, [](RectTransform& x) { return V4(x.anchoredPosition()); },
                     [](RectTransform& x, Vector4 v) { x.SetAnchoredPosition({v.x, v.y}); });
}

// Alpha is written too, so with a Fade on the same graphic the one stepped later in the frame
// wins.
Tween Tweens::Color(Graphic* g, Engine::Color to, float duration) {
  if (!g) return Dead();
  return OnComponent(g, V4(to), duration, [](Graphic& x) { return V4(x.color); },
                     [](Graphic& x, Vector4 v) { x.color = ToColor(v); });
}

// Alpha travels in w and is the one part written back, so red, green and blue set by other code
// during the fade are kept.
Tween Tweens::Fade(Graphic* g, float toAlpha, float duration) {
  if (!g) return Dead();
  Engine::Color c = g->color;
  c.a = toAlpha;
  return OnComponent(g, V4(c), duration, [](Graphic& x) { return V4(x.color); },
                     [](Graphic& x, Vector4 v) { x.color.a = v.w; });
}

// With no target, nothing ends the tween when the objects that get and set use are destroyed; call
// SetTarget or capture only what outlives it.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return TM::CreateValue([get = std::move(get)]() { return V4(get ? get() : 0.0f); },
                         [set = std::move(set)](Vector4 v) {
                           if (set) set(v.x);
                         },
                         V4(to), duration, nullptr);
}

Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration) {
  return TM::CreateValue([get = std::move(get)]() { return get ? V4(get()) : Vector4{}; },
                         [set = std::move(set)](Vector4 v) {
                           if (set) set(Vector2{v.x, v.y});
                         },
                         V4(to), duration, nullptr);
}

Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration) {
  return TM::CreateValue([get = std::move(get)]() { return get ? V4(get()) : Vector4{}; },
                         [set = std::move(set)](Vector4 v) {
                           if (set) set(ToV3(v));
                         },
                         V4(to), duration, nullptr);
}

Tween Tweens::To(std::function<Engine::Color()> get, std::function<void(Engine::Color)> set, Engine::Color to,
                 float duration) {
  return TM::CreateValue([get = std::move(get)]() { return get ? V4(get()) : Vector4{}; },
                         [set = std::move(set)](Vector4 v) {
                           if (set) set(ToColor(v));
                         },
                         V4(to), duration, nullptr);
}

// The start is fixed, but it is still read only when the delay has passed, so set does not receive
// `from` while the delay runs.
Tween Tweens::FromTo(std::function<void(float)> set, float from, float to, float duration) {
  return TM::CreateValue([from]() { return V4(from); },
                         [set = std::move(set)](Vector4 v) {
                           if (set) set(v.x);
                         },
                         V4(to), duration, nullptr);
}

// The value from get becomes the rest point: a step writes that point plus an offset, so other
// changes to the value during the shake are overwritten, and at the end it returns to the rest
// point.
Tween Tweens::Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
                    int vibrato, float randomness, bool fadeOut) {
  return TM::CreateShake([get = std::move(get)]() { return get ? V4(get()) : Vector4{}; },
                         [set = std::move(set)](Vector4 v) {
                           if (set) set(ToV3(v));
                         },
                         duration, {strength, vibrato, randomness, fadeOut}, nullptr);
}

Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  if (!t) return Dead();
  Ref<Transform> ref(t);
  return TM::CreateShake(
      [ref]() { return ref ? V4(ref->localPosition()) : Vector4{}; },
      [ref](Vector4 v) {
        if (Transform* p = ref.Get()) p->SetLocalPosition(ToV3(v));
      },
      duration, {strength, vibrato, randomness, fadeOut}, t);
}

Tween Tweens::ShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato, float randomness,
                             bool fadeOut) {
  if (!t) return Dead();
  Ref<RectTransform> ref(t);
  return TM::CreateShake(
      [ref]() { return ref ? V4(ref->anchoredPosition()) : Vector4{}; },
      [ref](Vector4 v) {
        if (RectTransform* p = ref.Get()) p->SetAnchoredPosition({v.x, v.y});
      },
      duration, {Vector3{strength.x, strength.y, 0.0f}, vibrato, randomness, fadeOut}, t);
}

Sequence Tweens::NewSequence() { return TM::CreateSequence(); }

// A null target kills nothing. Tweens inside a sequence are skipped, so to stop those, kill the
// sequence.
int Tweens::Kill(const Object* target, bool complete) { return TM::Kill(target, complete); }
int Tweens::KillAll(bool complete) { return TM::KillAll(complete); }
int Tweens::ActiveCount() { return TM::ActiveCount(); }

}  // namespace Engine
