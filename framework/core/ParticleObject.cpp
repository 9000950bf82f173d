#include "framework/core/ParticleObject.h"

#include "engine/GameObject.h"
#include "framework/core/WaitForSecondHolder.h"

namespace Drovane {

void ParticleObject::Awake() {
  if (duration > 0) {
    _durationInitialized = true;
    _isLoop = false;
  }
}

const std::vector<Engine::Ref<Engine::ParticleSystem>>& ParticleObject::Particles() {
  if (!_particlesLooked) {
    for (Engine::ParticleSystem* p : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
      _particles.emplace_back(p);
    _particlesLooked = true;
  }
  return _particles;
}

void ParticleObject::_InitDuration() {
  for (const Engine::Ref<Engine::ParticleSystem>& ref : Particles()) {
    // Other code may have destroyed a child emitter since the look-up.
    const Engine::ParticleSystem* emitter = ref.Get();
    if (!emitter) continue;
    if (emitter->main.loop) {
      _isLoop = true;
      break;
    }
    if (emitter->main.duration > duration) duration = emitter->main.duration;
  }
  _durationInitialized = true;
}

void ParticleObject::OnSpawn(BasePool* pool) {
  MonoBehaviourPoolObject::OnSpawn(pool);
  PlayParticle();
}

void ParticleObject::PlayParticle() {
  if (!_durationInitialized) _InitDuration();
  if (!_isLoop) _waitRoutine = StartCoroutine(_Play());
}

// Deactivation (an early despawn) stops this routine with the object's others.
Engine::Routine ParticleObject::_Play() {
  co_await WaitForSecondHolder::WaitForSeconds(duration);
  _waitRoutine = {};
  Despawn();
}

}  // namespace Drovane
