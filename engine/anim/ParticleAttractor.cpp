#include "engine/anim/ParticleAttractor.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Engine {

int ParticleEmission::Emit(ParticleSystem& system, int count) {
  GameObject* go = system.gameObject();
  if (!go || count <= 0) return 0;
  auto* emission = go->GetComponent<ParticleEmission>();
  if (!emission) emission = go->AddComponent<ParticleEmission>();
  const int room = system.main.maxParticles - static_cast<int>(emission->particles.size());
  const int n = std::min(count, room);
  for (int i = 0; i < n; ++i) emission->particles.push_back({0.0f, system.main.startLifetime});
  if (n > 0) emission->emittedCount += n;
  return std::max(n, 0);
}

ParticleEmission* ParticleEmission::Of(const ParticleSystem& system) {
  const GameObject* go = system.gameObject();
  return go ? const_cast<GameObject*>(go)->GetComponent<ParticleEmission>() : nullptr;
}

void ParticleEmission::Update() {
  if (particles.empty()) return;
  const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
  if (!system || system->isPaused()) return;
  const float step =
      (system->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * system->main.simulationSpeed;
  for (Particle& p : particles) p.age += step;
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleAttractor::Update() {
  ParticleSystem* system = particleSystem.Get();
  ParticleEmission* emission = system ? ParticleEmission::Of(*system) : nullptr;
  if (!emission) return;
  const auto before = emission->particles.size();
  std::erase_if(emission->particles, [this](const ParticleEmission::Particle& p) { return p.age >= duration; });
  const auto arrived = static_cast<int>(before - emission->particles.size());
  for (int i = 0; i < arrived; ++i) {
    ++attractedCount_;
    onAttracted.Invoke();
  }
}

void ParticleAttractor::RemapReferences(const CloneMap& map) { map.Remap(particleSystem); }

}  // namespace Engine
