#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/core/Color.h"

namespace Engine {

// A particle emitter as data: no particles, only its play state. A play runs
// startDelay, then duration seconds of scaled time x simulationSpeed; without
// loop it then stops by itself (isPlaying false, isStopped true). With
// playOnAwake it plays each time it becomes active and enabled. Play, Stop,
// Pause and Clear act on the emitters below too unless withChildren = false.
// Particles asked for by Emit are kept as ages: each ages by the frame's time
// (scaled, or unscaled with main.useUnscaledTime, times main.simulationSpeed)
// unless paused, and goes after main.startLifetime seconds; at most
// main.maxParticles live.
class ParticleSystem : public Component {
 public:
  struct Particle {
    float age = 0.0f;
    float lifetime = 0.0f;
  };
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
  };
  enum class StopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other) : Component(other), main(other.main) {}

  MainModule main;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Plays from time 0 again.
  void Restart(bool withChildren = true);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const { return isPlaying() && time_ >= main.startDelay; }
  // Seconds into the current play, the delay included.
  float time() const { return time_; }
  int playCount() const { return playCount_; }
  int stopCount() const { return stopCount_; }
  int clearCount() const { return clearCount_; }

  // Emits count particles now, playing or not; returns how many were emitted.
  int Emit(int count);
  std::vector<Particle> particles;
  int emittedCount = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  ENGINE_COMPONENT(ParticleSystem)

 private:
  static void Tick(Component* c, float scaledDelta, float unscaledDelta);
  template <typename F>
  void ForEach(bool withChildren, F&& f);
  void PlaySelf();
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  int playCount_ = 0;
  int stopCount_ = 0;
  int clearCount_ = 0;
  bool registered_ = false;
};

}  // namespace Engine
