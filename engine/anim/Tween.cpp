/*
 * Forwards handle calls to the slot that TweenManager keeps for the tween. Each method looks the
 * slot up again by index and generation, so a handle to a killed tween reads as zero or false and
 * its setters change nothing. Setters only write fields that the manager reads at a later step,
 * while Complete, Rewind and Goto move the tween at once and may run user code, so they hold a
 * BusyScope and test Alive before they write to the slot again.
 */
#include "engine/anim/Tween.h"

#include "engine/Object.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Mathf.h"

namespace Engine {

using TM = TweenManager;

bool Tween::IsActive() const { return TM::Find(*this) != nullptr; }

bool Tween::IsPlaying() const {
  auto* s = TM::Find(*this);
  return s && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
  auto* s = TM::Find(*this);
  return s && s->complete;
}

bool Tween::IsSequence() const {
  auto* s = TM::Find(*this);
  return s && s->kind == TM::Kind::Sequence;
}

float Tween::Duration(bool includeLoops) const {
  auto* s = TM::Find(*this);
  if (!s) return 0.0f;
  return includeLoops && s->loops > 1 ? s->duration * static_cast<float>(s->loops) : s->duration;
}

float Tween::Elapsed(bool includeLoops) const {
  auto* s = TM::Find(*this);
  if (!s) return 0.0f;
  float local = Mathf::Max(0.0f, s->position - s->delay);
  if (includeLoops || s->duration <= 0.0f) return local;
  // Takes off the finished loops but keeps the last one whole: with duration 2 and 3 loops, a
  // finished tween has local 6 and completedLoops 3, so the result is 6 - 2 * 2 = 2, not 0.
  return local - static_cast<float>(Mathf::Min(s->completedLoops, s->loops < 0 ? s->completedLoops : s->loops - 1)) * s->duration;
}

int Tween::CompletedLoops() const {
  auto* s = TM::Find(*this);
  return s ? s->completedLoops : 0;
}

float Tween::Delay() const {
  auto* s = TM::Find(*this);
  return s ? s->delay : 0.0f;
}

// AddItem measures a child once, when it joins a sequence, so a delay set afterwards does not move
// the sequence's end.
Tween& Tween::SetDelay(float seconds) {
  if (auto* s = TM::Find(*this)) s->delay = Mathf::Max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (auto* s = TM::Find(*this)) {
    s->ease = ease;
    s->overshoot = overshoot;
    // ApplyProgress prefers a curve to the ease, so a curve left here would hide the new ease.
    s->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (auto* s = TM::Find(*this)) s->curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* s = TM::Find(*this)) {
    s->loops = loops < 0 ? -1 : Mathf::Max(1, loops);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* s = TM::Find(*this)) s->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* s = TM::Find(*this)) s->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (auto* s = TM::Find(*this)) {
    // Tells a tween without a target from one whose target is gone; Tick kills only the latter.
    s->hasTarget = target != nullptr;
    s->target = const_cast<Object*>(target);
  }
  return *this;
}

Tween& Tween::OnStart(Callback fn) {
  if (auto* s = TM::Find(*this)) s->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
  if (auto* s = TM::Find(*this)) s->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
  if (auto* s = TM::Find(*this)) s->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(Callback fn) {
  if (auto* s = TM::Find(*this)) s->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(Callback fn) {
  if (auto* s = TM::Find(*this)) s->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (TM::Find(*this)) TM::KillSlot(slot_, complete);
}

void Tween::Complete() {
  auto* s = TM::Find(*this);
  if (!s || s->loops < 0 || s->complete) return;
  TM::BusyScope busy;
  TM::ApplyAt(slot_, TM::FullDuration(*s));
  if (!TM::Alive(slot_, generation_)) return;
  s->playing = false;
  if (s->autoKill && !s->owned) TM::KillSlot(slot_, false);
}

void Tween::Pause() {
  if (auto* s = TM::Find(*this)) s->playing = false;
}

void Tween::Play() {
  if (auto* s = TM::Find(*this)) s->playing = true;
}

void Tween::TogglePause() {
  if (auto* s = TM::Find(*this)) s->playing = !s->playing;
}

void Tween::Restart(bool includeDelay) {
  Rewind();
  auto* s = TM::Find(*this);
  if (!s) return;
  s->position = includeDelay ? 0.0f : s->delay;
  s->playing = true;
}

void Tween::Rewind() {
  auto* s = TM::Find(*this);
  if (!s) return;
  TM::BusyScope busy;
  // Before the first start `from` has not been read, so applying it would write a value the
  // property never had.
  if (s->started) {
    if (s->kind == TM::Kind::Sequence) TM::RewindSequence(slot_);
    else TM::ApplyProgress(slot_, 0.0f, 0.0f, 0);
  }
  if (!TM::Alive(slot_, generation_)) return;
  s->position = 0.0f;
  s->complete = false;
  s->completedLoops = 0;
  s->playing = false;
}

void Tween::Goto(float time, bool andPlay) {
  auto* s = TM::Find(*this);
  if (!s) return;
  TM::BusyScope busy;
  // Time counts the delay: with a delay of 1, Goto(1.5) lands half a second into the first loop.
  TM::ApplyAt(slot_, time);
  if (TM::Alive(slot_, generation_)) s->playing = andPlay && !s->complete;
}

}  // namespace Engine
