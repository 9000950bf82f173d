#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Signal.h"

namespace Engine {

// The particles an emitter was asked to emit at once, kept beside its
// ParticleSystem: each ages by the frame's time (scaled, or unscaled with
// main.useUnscaledTime, times main.simulationSpeed) and goes after
// main.startLifetime seconds; at most main.maxParticles live.
class ParticleEmission : public Component {
 public:
  struct Particle {
    float age = 0.0f;
    float lifetime = 0.0f;
  };
  ParticleEmission() = default;
  ParticleEmission(const ParticleEmission&) = default;

  // Emits count particles from the system now, playing or not; returns how many were emitted.
  static int Emit(ParticleSystem& system, int count);
  // The emission of the system's object, or null before its first Emit.
  static ParticleEmission* Of(const ParticleSystem& system);

  std::vector<Particle> particles;
  int emittedCount = 0;

  void Update() override;
  ENGINE_COMPONENT(ParticleEmission)
};

// Draws an emitter's particles to its own object: a particle arrives once it
// is `duration` seconds old (one that dies sooner never arrives), is taken
// from the emitter and raises onAttracted, once per particle, in the frame's
// update.
class ParticleAttractor : public Component {
 public:
  ParticleAttractor() = default;
  ParticleAttractor(const ParticleAttractor&) = default;

  Ref<ParticleSystem> particleSystem;
  float duration = 0.5f;
  Signal<> onAttracted;
  int attractedCount() const { return attractedCount_; }

  void Update() override;
  void RemapReferences(const CloneMap& map) override;
  ENGINE_COMPONENT(ParticleAttractor)

 private:
  int attractedCount_ = 0;
};

}  // namespace Engine
