/*
 * Removes particles that reach the attractor's duration from the emitter and signals each arrival.
 */
#include "engine/anim/ParticleAttractor.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace Engine {

void ParticleAttractor::Update() {
  ParticleSystem* system = particleSystem.Get();
  if (!system) return;
  const auto before = system->particles.size();
  std::erase_if(system->particles, [this](const ParticleSystem::Particle& p) { return p.age >= duration; });
  // Signals are raised after the erase, so a handler never runs while the particle list is being
  // walked.
  const auto arrived = static_cast<int>(before - system->particles.size());
  for (int i = 0; i < arrived; ++i) {
    ++attractedCount_;
    onAttracted.Invoke();
  }
}

void ParticleAttractor::RemapReferences(const CloneMap& map) { map.Remap(particleSystem); }

}  // namespace Engine
