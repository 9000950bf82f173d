/*
 * Stores tweens in reusable slots and moves them through time. Tick steps the tweens that no
 * sequence owns through ApplyAt, which turns total time into a loop and a progress and fires
 * callbacks; ApplyProgress then writes the value or, for a sequence, steps its children, again
 * through ApplyAt. User code may kill or create tweens on the way, so generations are compared
 * after calls that can run callbacks, and dead slots wait in pendingFree_ until busy_ falls to
 * zero. slots_ is a deque, so Slot pointers stay valid while new tweens are appended.
 */
#include "engine/anim/TweenManager.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/Object.h"
#include "engine/anim/PlaybackDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Engine {

namespace {
constexpr uint32_t None = UINT32_MAX;

Vector4 Lerp4(Vector4 a, Vector4 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// Small integer hash: shakes are the same on every run and machine.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
}  // namespace

// KillSlot raises the generation, so a handle from before a kill fails here even when the slot
// holds a newer tween.
bool TweenManager::Alive(uint32_t index, uint32_t generation) {
  return index < slots_.size() && slots_[index].alive && slots_[index].generation == generation;
}

TweenManager::Slot* TweenManager::Find(uint32_t slot, uint32_t generation) {
  return Alive(slot, generation) ? &slots_[slot] : nullptr;
}

std::pair<uint32_t, TweenManager::Slot*> TweenManager::Allocate(Kind kind) {
  PlaybackDriver::Ensure();
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
    // The generation outlives the reset; starting again from 1 could make an old handle match the
    // new tween.
    uint32_t g = slots_[index].generation;
    slots_[index] = Slot{};
    slots_[index].generation = g;
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.alive = true;
  s.kind = kind;
  s.seed = ++seedCounter_;
  active_.push_back({index, s.generation});
  return {index, &s};
}

Tween TweenManager::CreateValue(Getter get, Setter set, Vector4 to, float duration, const Object* target) {
  auto [index, s] = Allocate(Kind::Value);
  s->get = std::move(get);
  s->set = std::move(set);
  s->to = to;
  s->duration = Mathf::Max(0.0f, duration);
  if (target) {
    s->hasTarget = true;
    s->target = const_cast<Object*>(target);
  }
  return Tween(index, s->generation);
}

Tween TweenManager::CreateShake(Getter get, Setter set, float duration, ShakeParams shake, const Object* target) {
  Tween t = CreateValue(std::move(get), std::move(set), Vector4{}, duration, target);
  Slot& s = slots_[t.slot_];
  s.kind = Kind::Shake;
  s.shake = shake;
  return t;
}

Sequence TweenManager::CreateSequence() {
  auto [index, s] = Allocate(Kind::Sequence);
  s->ease = Ease::Linear;
  return Sequence(index, s->generation);
}

float TweenManager::FullDuration(const Slot& s) {
  if (s.loops < 0) return std::numeric_limits<float>::infinity();
  return s.delay + s.duration * static_cast<float>(s.loops);
}

float TweenManager::ChildLength(const Slot& s) {
  // An endless child counts as one loop, since an infinite length would leave the sequence without
  // an end: delay 1 and duration 2 give 3.
  return s.delay + s.duration * static_cast<float>(s.loops < 0 ? 1 : s.loops);
}

void TweenManager::Fire(const Tween::Callback& fn) {
  if (!fn) return;
  BusyScope busy;
  try {
    fn();
  } catch (const std::exception& ex) {
    Log::Exception(std::string("tween: callback threw: ") + ex.what());
  } catch (...) {
    Log::Exception("tween: callback threw");
  }
}

void TweenManager::Fire(uint32_t index, Tween::Callback Slot::*which) { Fire(slots_[index].*which); }

bool TweenManager::ApplyAt(uint32_t index, float time, bool fireComplete) {
  BusyScope busy;
  Slot* s = &slots_[index];
  const uint32_t gen = s->generation;
  const float full = FullDuration(*s);
  const float t = Mathf::Max(0.0f, Mathf::Min(time, full));
  s->position = t;
  if (t < s->delay) {
    // Before the delay ends: only a rewind has anything to do.
    if (s->started) {
      if (s->kind == Kind::Sequence) RewindSequence(index);
      else ApplyProgress(index, 0.0f, 0.0f, 0);
    }
    s->complete = false;
    s->completedLoops = 0;
    return false;
  }
  if (!s->started) {
    // Set once and not cleared by a rewind, so a replay keeps the same start value and does not
    // fire onStart again. It is set before onStart runs, which closes a sequence to new items from
    // there on.
    s->started = true;
    if (s->kind != Kind::Sequence && !s->hasFrom) s->from = s->get ? s->get() : Vector4{};
    Fire(index, &Slot::onStart);
    if (!Alive(index, gen)) return false;
  }
  const float local = t - s->delay;
  const float dur = s->duration;
  int loop = 0;
  float p = 1.0f;
  bool atEnd = false;
  if (dur <= 0.0f) {
    loop = Mathf::Max(0, (s->loops < 0 ? 1 : s->loops) - 1);
    atEnd = true;
  } else if (s->loops >= 0 && local >= dur * static_cast<float>(s->loops)) {
    // The end belongs to the last loop at p 1, not to a further loop at p 0: 3 loops end in loop 2
    // with completed 3. With Yoyo and 2 loops p then turns to 0, so the tween ends on its start
    // value.
    loop = Mathf::Max(0, s->loops - 1);
    atEnd = true;
  } else {
    // With delay 1, duration 2 and 3 loops, time 3.5 gives local 2.5, loop 1 and p 0.25; inner is
    // then 0.5, and Yoyo turns p into 0.75.
    loop = static_cast<int>(std::floor(local / dur));
    if (s->loops >= 0) loop = Mathf::Min(loop, s->loops - 1);
    p = Mathf::Clamp01((local - static_cast<float>(loop) * dur) / dur);
  }
  const float inner = p * dur;
  if (s->kind != Kind::Sequence && s->loopType == LoopType::Yoyo && (loop % 2) == 1) p = 1.0f - p;
  ApplyProgress(index, p, inner, loop);
  if (!Alive(index, gen)) return false;
  const int completed = atEnd ? loop + 1 : loop;
  // Moving back lowers the count silently; moving forward fires onStepComplete once for each loop
  // passed, also when one step spans several.
  if (completed < s->completedLoops) s->completedLoops = completed;
  while (s->completedLoops < completed) {
    ++s->completedLoops;
    Fire(index, &Slot::onStepComplete);
    if (!Alive(index, gen)) return false;
  }
  if (atEnd && !s->complete) {
    s->complete = true;
    if (fireComplete) Fire(index, &Slot::onComplete);
    return true;
  }
  if (!atEnd) s->complete = false;
  return false;
}

void TweenManager::ApplyProgress(uint32_t index, float p, float innerTime, int loop) {
  Slot& s = slots_[index];
  switch (s.kind) {
    case Kind::Value: {
      float e;
      if (s.curve) {
        float last = s.curve->LastKeyTime();
        e = s.curve->Evaluate(last > 0.0f ? p * last : p);
      } else {
        e = EaseValue(s.ease, p, s.overshoot);
      }
      if (s.set) s.set(Lerp4(s.from, s.to, e));
      break;
    }
    case Kind::Shake: {
      const ShakeParams& k = s.shake;
      const int n = Mathf::Max(1, Mathf::RoundToInt(static_cast<float>(k.vibrato) * s.duration));
      const float x = p * static_cast<float>(n);
      // At p 1 the floor would give n, one past the last segment; the clamp gives j = n - 1 with f
      // 1, which lands on the final zero point, so the shake ends on `from`. A vibrato of 10 over
      // 0.5 seconds makes n 5.
      const int j = Mathf::Min(static_cast<int>(std::floor(x)), n - 1);
      const float f = x - static_cast<float>(j);
      const float spread = Mathf::Clamp01(k.randomness / 180.0f);
      auto point = [&](int i) -> Vector3 {
        if (i <= 0 || i >= n) return Vector3::zero();
        float fade = k.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        float sign = (i % 2) ? 1.0f : -1.0f;  // alternate, so it vibrates about the rest point
        auto axis = [&](int a) {
          // The hash depends just on the tween, the point and the axis, so the same point comes
          // out in every frame and neighbouring segments meet.
          uint32_t h = Mix(s.seed * 2654435761U + static_cast<uint32_t>(i) * 40503U + static_cast<uint32_t>(a));
          float u = static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
          // Randomness 90 makes spread 0.5, so an axis keeps between half and all of its strength
          // before the fade.
          return sign * (1.0f - spread * u) * fade;
        };
        return {k.strength.x * axis(0), k.strength.y * axis(1), k.strength.z * axis(2)};
      };
      Vector3 off = Vector3::LerpUnclamped(point(j), point(j + 1), f);
      if (s.set) s.set({s.from.x + off.x, s.from.y + off.y, s.from.z + off.z, s.from.w});
      break;
    }
    case Kind::Sequence: {
      if (loop != s.loopIndex) {
        const uint32_t gen = s.generation;
        // Going forward, the old loop is played to its end first, so children and callbacks in its
        // last stretch are not skipped when a frame crosses the border.
        if (loop > s.loopIndex) AdvanceSequence(index, s.duration);
        if (!Alive(index, gen)) return;
        RewindSequence(index);
        // Must follow RewindSequence, which sets loopIndex to 0.
        slots_[index].loopIndex = loop;
      }
      AdvanceSequence(index, innerTime);
      break;
    }
  }
}

void TweenManager::AdvanceSequence(uint32_t index, float q) {
  const uint32_t gen = slots_[index].generation;
  const float prev = slots_[index].innerPrev;
  const size_t count = slots_[index].items.size();
  // Going back, children are moved in reverse order, so that of several tweens on one property the
  // earliest writes last; callback items do not fire.
  if (q < prev) {
    for (size_t i = count; i-- > 0;) {
      const Item& it = slots_[index].items[i];
      if (it.slot != None && Alive(it.slot, it.generation) && slots_[it.slot].started) ApplyAt(it.slot, q - it.start);
    }
    slots_[index].innerPrev = q;
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const Item& it = slots_[index].items[i];
    if (it.slot == None) {
      // The window leaves out prev and includes q, so a callback fires once as time moves over it.
      // innerPrev starts at -1, which lets one placed at 0 fire on the first step.
      if (it.start > prev && it.start <= q) Fire(it.callback);
    } else if (q >= it.start && Alive(it.slot, it.generation)) {
      ApplyAt(it.slot, q - it.start);
    }
    if (!Alive(index, gen)) return;
  }
  slots_[index].innerPrev = q;
}

void TweenManager::RewindSequence(uint32_t index) {
  Slot& s = slots_[index];
  for (size_t i = s.items.size(); i-- > 0;) {
    const Item& it = s.items[i];
    if (it.slot != None && Alive(it.slot, it.generation) && slots_[it.slot].started) ApplyAt(it.slot, 0.0f);
  }
  s.innerPrev = -1.0f;
  s.loopIndex = 0;
}

void TweenManager::AddItem(const Sequence& seq, float start, Tween child, Tween::Callback fn, bool prepend) {
  Slot* s = Find(seq);
  if (!s) return;
  // AdvanceSequence holds references into items while callbacks run, so the list must not grow
  // once playing has begun.
  if (s->started) {
    Log::Warning("tween: a sequence that has started cannot take more tweens; ignored");
    return;
  }
  Item item;
  item.callback = std::move(fn);
  float length = 0.0f;
  if (!item.callback) {
    Slot* c = Find(child);
    if (!c || c->owned || child == seq) {
      Log::Warning("tween: sequence item is not a free live tween; ignored");
      return;
    }
    c->owned = true;
    c->autoKill = false;
    item.slot = child.slot_;
    item.generation = child.generation_;
    length = ChildLength(*c);
  }
  if (prepend) {
    // Everything moves later by the new length: items at 0 and 1.5 go to 2 and 3.5 when a tween of
    // length 2 is put in front.
    for (Item& it : s->items) it.start += length;
    s->duration += length;
    s->lastAppend = 0.0f;
    item.start = 0.0f;
    s->items.insert(s->items.begin(), std::move(item));
    return;
  }
  item.start = start;
  s->duration = Mathf::Max(s->duration, start + length);
  s->items.push_back(std::move(item));
}

void TweenManager::KillSlot(uint32_t index, bool complete) {
  BusyScope busy;
  Slot* s = &slots_[index];
  const uint32_t gen = s->generation;
  if (complete && s->loops >= 0 && !s->complete) {
    ApplyAt(index, FullDuration(*s));
    if (!Alive(index, gen)) return;
  }
  // Dead before onKill runs: a Kill on the same handle inside that callback finds nothing, so the
  // callback is not fired twice.
  s->alive = false;
  s->playing = false;
  ++s->generation;  // every handle now tests as gone
  for (const Item& it : s->items) {
    if (it.slot != None && Alive(it.slot, it.generation)) KillSlot(it.slot, false);
  }
  Fire(index, &Slot::onKill);
  FreeLater(index);
}

void TweenManager::FreeLater(uint32_t index) { pendingFree_.push_back(index); }

void TweenManager::FlushFrees() {
  ++busy_;  // destructors of callbacks may kill tweens too
  while (!pendingFree_.empty()) {
    uint32_t index = pendingFree_.back();
    pendingFree_.pop_back();
    Slot& s = slots_[index];
    s.get = nullptr;
    s.set = nullptr;
    s.onStart = s.onUpdate = s.onStepComplete = s.onComplete = s.onKill = nullptr;
    s.items.clear();
    s.curve.reset();
    // Returned last, so that a tween created by one of the destructors above cannot be given this
    // slot while it is still being emptied.
    free_.push_back(index);
  }
  --busy_;
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  BusyScope busy;
  // Tweens created during this pass are appended past n and first move in the next frame.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry e = active_[i];
    if (!Alive(e.slot, e.generation)) continue;
    Slot& s = slots_[e.slot];
    if (s.owned) continue;
    if (s.hasTarget && s.target.IsNullOrDestroyed()) {
      KillSlot(e.slot, false);
      continue;
    }
    if (!s.playing || s.complete) continue;
    const float dt = s.unscaled ? unscaledDelta : scaledDelta;
    // Completion is held back so that the last onUpdate comes before onComplete.
    const bool done = ApplyAt(e.slot, s.position + dt, false);
    if (!Alive(e.slot, e.generation)) continue;
    if (s.started) Fire(e.slot, &Slot::onUpdate);
    if (!Alive(e.slot, e.generation)) continue;
    if (done) {
      // Cleared before onComplete, so a Restart from that callback on a tween without autoKill is
      // not undone.
      s.playing = false;
      Fire(e.slot, &Slot::onComplete);
      if (!Alive(e.slot, e.generation)) continue;
      if (s.autoKill) KillSlot(e.slot, false);
    }
  }
  // Drop dead and sequence-owned entries; keeps creation order.
  std::erase_if(active_, [](const Entry& e) { return !Alive(e.slot, e.generation) || slots_[e.slot].owned; });
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  BusyScope busy;
  int killed = 0;
  Ref<Object> ref(const_cast<Object*>(target));
  for (size_t i = 0; i < active_.size(); ++i) {
    const Entry e = active_[i];
    if (!Alive(e.slot, e.generation) || slots_[e.slot].owned) continue;
    if (!slots_[e.slot].hasTarget || !(slots_[e.slot].target == ref)) continue;
    KillSlot(e.slot, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  BusyScope busy;
  int killed = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const Entry e = active_[i];
    if (!Alive(e.slot, e.generation) || slots_[e.slot].owned) continue;
    KillSlot(e.slot, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::ActiveCount() {
  int n = 0;
  for (const Entry& e : active_) n += (Alive(e.slot, e.generation) && !slots_[e.slot].owned) ? 1 : 0;
  return n;
}

void TweenManager::Clear() {
  seedCounter_ = 0;  // shakes repeat exactly after a world reset
  active_.clear();
  // Every slot goes to free_ below, so an index left pending would be handed out twice.
  pendingFree_.clear();
  free_.clear();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    // Dead slots were already raised by KillSlot; live ones are raised here so their handles go
    // stale.
    if (s.alive) ++s.generation;
    uint32_t g = s.generation;
    s = Slot{};
    s.generation = g;
    free_.push_back(static_cast<uint32_t>(i));
  }
}

}  // namespace Engine
