#pragma once
#include "engine/anim/Tween.h"

namespace Engine {

// A tween made of tweens placed on one timeline. Appended tweens start when
// the sequence's current end is reached; joined ones start with the last
// appended; inserted ones at a given time. A tween put into a sequence is
// owned by it (it no longer runs by itself). Loops of a sequence restart it.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween t);
  Sequence& Join(Tween t);
  Sequence& Insert(float atTime, Tween t);
  Sequence& Prepend(Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback fn);
  Sequence& InsertCallback(float atTime, Callback fn);

 private:
  friend class TweenManager;
  Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
};

}  // namespace Engine
