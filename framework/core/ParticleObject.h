#pragma once
#include <vector>

#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "framework/core/MonoBehaviourPoolObject.h"
#include "framework/core/ParticleEmitter.h"

namespace Drovane {

// A pooled effect that hands itself back once its emitters have played. A
// looping effect never does; its user despawns it.
class ParticleObject : public MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(Drovane, ParticleObject)
  ENGINE_COMPONENT(ParticleObject)

  ParticleObject() = default;
  ParticleObject(const ParticleObject& other)
      : MonoBehaviourPoolObject(other),
        duration(other.duration),
        _durationInitialized(other._durationInitialized),
        _isLoop(other._isLoop) {}

  // Above 0: the effect's length, set on the template; -1 works it out from the emitters.
  float duration = -1;

  void OnSpawn(BasePool* pool) override;
  void PlayParticle();
  const std::vector<ParticleEmitter*>& Particles();
  bool IsLoop() const { return _isLoop; }

 protected:
  void Awake() override;
  virtual Engine::Routine _Play();

 private:
  void _InitDuration();

  bool _durationInitialized = false;
  bool _isLoop = false;
  bool _particlesLooked = false;
  std::vector<ParticleEmitter*> _particles;
  Engine::Coroutine _waitRoutine;
};

}  // namespace Drovane
