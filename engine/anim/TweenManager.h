#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/anim/Curve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace Engine {

class Object;

// Storage and stepping of every tween; handles point into it by slot and
// generation. Slots are reused, and freed only when no callback is running,
// so a callback may kill any tween (its own included) safely.
class TweenManager {
 public:
  using Getter = std::function<Vector4()>;
  using Setter = std::function<void(Vector4)>;
  struct ShakeParams {
    Vector3 strength;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
  };

  static Tween CreateValue(Getter get, Setter set, Vector4 to, float duration, const Object* target);
  static Tween CreateShake(Getter get, Setter set, float duration, ShakeParams shake, const Object* target);
  static Sequence CreateSequence();

  // Per-frame step, called by PlaybackDriver.
  static void Tick(float scaledDelta, float unscaledDelta);
  static int Kill(const Object* target, bool complete);
  static int KillAll(bool complete);
  static int ActiveCount();
  // Drops everything without callbacks (world reset).
  static void Clear();

 private:
  friend class Tween;
  friend class Sequence;

  enum class Kind : uint8_t { Value, Shake, Sequence };
  struct Item {
    float start = 0;
    uint32_t slot = UINT32_MAX;  // UINT32_MAX: a callback item
    uint32_t generation = 0;
    Tween::Callback callback;
  };
  struct Slot {
    uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Value;
    bool owned = false;  // inside a sequence
    bool hasTarget = false;
    Ref<Object> target;
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = DefaultBackOvershoot;
    std::shared_ptr<const AnimationCurve> curve;
    bool autoKill = true;
    bool unscaled = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    float position = 0;  // total time including the delay
    int completedLoops = 0;
    Vector4 from, to;
    Getter get;
    Setter set;
    ShakeParams shake;
    uint32_t seed = 0;
    float innerPrev = -1;  // sequences: inner time last applied (-1 before the first)
    int loopIndex = 0;
    float lastAppend = 0;  // sequences: where the last appended tween starts (Join)
    bool hasFrom = false;
    std::vector<Item> items;
    Tween::Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
  };

  static Slot* Find(uint32_t slot, uint32_t generation);
  static Slot* Find(const Tween& t) { return Find(t.slot_, t.generation_); }
  static std::pair<uint32_t, Slot*> Allocate(Kind kind);
  static void KillSlot(uint32_t index, bool complete);
  static void FreeLater(uint32_t index);
  static void FlushFrees();
  static float FullDuration(const Slot& s);
  static float ChildLength(const Slot& s);
  // Puts the tween at `time` (delay included), firing callbacks on the way.
  // Returns true when this call completed it (OnComplete fired unless deferred).
  static bool ApplyAt(uint32_t index, float time, bool fireComplete = true);
  static void ApplyProgress(uint32_t index, float p, float innerTime, int loop);
  static void AdvanceSequence(uint32_t index, float innerTime);
  static void RewindSequence(uint32_t index);
  static void Fire(uint32_t index, Tween::Callback Slot::*which);
  static void Fire(const Tween::Callback& fn);
  static void AddItem(const Sequence& seq, float start, Tween child, Tween::Callback fn, bool prepend);
  static float SequenceEnd(const Slot& s);
  static bool Alive(uint32_t index, uint32_t generation);

  struct BusyScope {
    BusyScope() { ++busy_; }
    ~BusyScope() {
      if (--busy_ == 0) FlushFrees();
    }
  };

  static inline std::deque<Slot> slots_;
  static inline std::vector<uint32_t> free_;
  static inline std::vector<uint32_t> pendingFree_;
  struct Entry {
    uint32_t slot;
    uint32_t generation;
  };
  static inline std::vector<Entry> active_;
  static inline int busy_ = 0;
  static inline uint32_t seedCounter_ = 0;
};

}  // namespace Engine
