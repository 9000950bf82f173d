#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/Curve.h"
#include "engine/anim/Ease.h"

namespace Engine {

class Object;

enum class LoopType : int { Restart = 0, Yoyo = 1 };

// Handle to a running tween (or sequence), made by Tweens. A handle to a
// killed tween is inert: setters do nothing, queries say not active. Tweens
// advance once per frame in the engine's update (see PlaybackDriver), in
// scaled time unless SetUpdate(true). The start value is read when the delay
// has passed, so chained tweens on one property start where the last ended.
// A finished tween is killed unless SetAutoKill(false) keeps it for Restart.
class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsSequence() const;
  // With loops (infinite loops: the one-loop duration); the delay is not included.
  float Duration(bool includeLoops = true) const;
  // Time played after the delay.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  float Delay() const;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease, float overshoot = DefaultBackOvershoot);
  // Progress t in 0..1 is read from the curve at t x its last key time.
  Tween& SetEase(const AnimationCurve& curve);
  // loops = -1 repeats forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetAutoKill(bool autoKill);
  // true: advances in unscaled time (ignores the time scale).
  Tween& SetUpdate(bool unscaledTime);
  // The tween dies (without completing) when the target is destroyed.
  Tween& SetTarget(const Object* target);
  Tween& OnStart(Callback fn);
  Tween& OnUpdate(Callback fn);
  Tween& OnStepComplete(Callback fn);
  Tween& OnComplete(Callback fn);
  Tween& OnKill(Callback fn);

  // complete = true jumps to the end first (end value, OnComplete).
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  // Back to the start values and playing again.
  void Restart(bool includeDelay = true);
  // Back to the start values, paused.
  void Rewind();
  void Goto(float time, bool andPlay = false);

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const Tween& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 protected:
  friend class TweenManager;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = UINT32_MAX;
  uint32_t generation_ = 0;
};

}  // namespace Engine
