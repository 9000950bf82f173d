/*
 * Tracks by name which state plays and for how long, without sampling any clip; Update adds the
 * scaled frame time.
 */
#include "engine/anim/Animation.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/core/Log.h"

namespace Engine {

bool Animation::Play(std::string_view state) {
  if (!StateLength(state)) {
    Log::Warningf("animation: {} has no state \"{}\"", gameObject() ? gameObject()->name() : std::string("?"), state);
    return false;
  }
  ++statePlayCount;
  // A repeat is counted but keeps time_, so asking for the same state every frame does not restart
  // it.
  if (current_ == state) return true;
  current_ = std::string(state);
  time_ = 0.0f;
  return true;
}

std::optional<float> Animation::StateLength(std::string_view state) const {
  for (const State& s : states)
    if (s.name == state) return s.length;
  return std::nullopt;
}

float Animation::normalizedTime() const {
  auto length = StateLength(current_);
  return length && *length > 0.0f ? time_ / *length : 0.0f;
}

void Animation::Update() {
  if (!current_.empty()) time_ += Time::deltaTime() * speed;
}

}  // namespace Engine
