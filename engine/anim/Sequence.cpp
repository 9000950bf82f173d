/*
 * Builds a sequence's timeline by editing the state that TweenManager holds for the handle.
 * Duration marks where the next appended item goes, and lastAppend where a joined tween starts.
 * Each call returns the handle for chaining.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/TweenManager.h"

namespace Engine {

using TM = TweenManager;

Sequence& Sequence::Append(Tween t) {
  if (auto* s = TM::Find(*this)) {
    float at = s->duration;
    TM::AddItem(*this, at, t, nullptr, false);
    // With duration 3, the tween is added at 3 and lastAppend becomes 3, so a following Join
    // starts beside it.
    if (auto* s2 = TM::Find(*this)) s2->lastAppend = at;
  }
  return *this;
}

Sequence& Sequence::Join(Tween t) {
  if (auto* s = TM::Find(*this)) TM::AddItem(*this, s->lastAppend, t, nullptr, false);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween t) {
  TM::AddItem(*this, atTime < 0.0f ? 0.0f : atTime, t, nullptr, false);
  return *this;
}

Sequence& Sequence::Prepend(Tween t) {
  TM::AddItem(*this, 0.0f, t, nullptr, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Adds no item, only moves the end, so the next Append starts later.
  if (auto* s = TM::Find(*this); s && !s->started && seconds > 0.0f) s->duration += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = TM::Find(*this);
  if (!s || s->started || !(seconds > 0.0f)) return *this;
  // Items at 0 and 2 move to 1 and 3 for one second; lastAppend shifts too, so Join still lines
  // up.
  for (auto& it : s->items) it.start += seconds;
  s->lastAppend += seconds;
  s->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
  // Leaves lastAppend alone: a later Join still pairs with the last appended tween.
  if (auto* s = TM::Find(*this); s && fn) TM::AddItem(*this, s->duration, Tween(), std::move(fn), false);
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Callback fn) {
  if (fn) TM::AddItem(*this, atTime < 0.0f ? 0.0f : atTime, Tween(), std::move(fn), false);
  return *this;
}

}  // namespace Engine
