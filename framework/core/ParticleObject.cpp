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

// Emitters are this object's own children, which live as long as it does.
const std::vector<ParticleEmitter*>& ParticleObject::Particles() {
  if (!_particlesLooked) {
    _particles = gameObject()->GetComponentsInChildren<ParticleEmitter>(true);
    _particlesLooked = true;
  }
  return _particles;
}

void ParticleObject::_InitDuration() {
  for (ParticleEmitter* emitter : Particles()) {
    if (emitter->loop) {
      _isLoop = true;
      break;
    }
    if (emitter->duration > duration) duration = emitter->duration;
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
