/*
 * Keeps an emitter's play state and its particles on two separate clocks. PlaybackDriver calls
 * Tick, which advances time_ and ends a play that does not loop; Update ages the particles whether
 * or not a play is running, and only a pause holds both. The public play controls go through
 * ForEach, which applies them to this emitter alone or to its hierarchy.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/PlaybackDriver.h"

namespace Engine {

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  // Without a game object there is no hierarchy to search, so the call falls back to this emitter.
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

// A paused play resumes with time_ kept, a stopped one starts from 0, and one already running
// carries on; playCount_ rises in all three cases.
void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;
    playing_ = true;
  } else if (!playing_) {
    playing_ = true;
    time_ = 0.0f;
  }
  ++playCount_;
  // While inactive only the flags are set; OnEnable registers the emitter later.
  if (isActiveAndEnabled()) PlaybackDriver::Register(this, &ParticleSystem::Tick, &registered_);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Restart(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // Clearing both flags sends PlaySelf down its fresh-start path, which resets time_.
    p.playing_ = false;
    p.paused_ = false;
    p.PlaySelf();
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = false;
    p.paused_ = false;
    p.time_ = 0.0f;
    ++p.stopCount_;
    if (behavior == StopBehavior::StopEmittingAndClear) ++p.clearCount_;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // Only a running play can pause, so paused_ implies playing_.
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { ++p.clearCount_; });
}

void ParticleSystem::Tick(Component* c, float scaledDelta, float unscaledDelta) {
  auto* p = static_cast<ParticleSystem*>(c);
  if (!p->playing_ || p->paused_) return;
  p->time_ += (p->main.useUnscaledTime ? unscaledDelta : scaledDelta) * p->main.simulationSpeed;
  // With startDelay 1 and duration 5 the play ends once time_ reaches 6. A looping play never
  // wraps time_, which just keeps growing.
  if (!p->main.loop && p->time_ >= p->main.startDelay + p->main.duration) {
    p->playing_ = false;
    p->time_ = 0.0f;
  }
}

int ParticleSystem::Emit(int count) {
  if (count <= 0) return 0;
  // Room left decides: with 990 of 1000 alive, Emit(50) adds 10. If maxParticles was lowered below
  // the live count, n is negative and nothing is added.
  const int n = std::min(count, main.maxParticles - static_cast<int>(particles.size()));
  for (int i = 0; i < n; ++i) particles.push_back({0.0f, main.startLifetime});
  if (n <= 0) return 0;
  emittedCount += n;
  return n;
}

void ParticleSystem::Update() {
  if (particles.empty() || paused_) return;
  const float step = (main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main.simulationSpeed;
  for (Particle& p : particles) p.age += step;
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) {
    // Reset first so that playOnAwake starts from 0 even when only the component was disabled,
    // which leaves the play state as it was.
    playing_ = false;
    paused_ = false;
    PlaySelf();
  } else if (playing_) {
    // Picks up a play that was begun or left running while disabled, as the driver drops disabled
    // components.
    PlaybackDriver::Register(this, &ParticleSystem::Tick, &registered_);
  }
}

void ParticleSystem::OnDisable() {
  // Deactivation ends a play: the emitter restarts on the next activation.
  if (gameObject() && !gameObject()->activeInHierarchy()) {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
  }
}

}  // namespace Engine
