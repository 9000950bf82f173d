#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/TypeName.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace Drovane {

// A pooled effect that hands itself back once its emitters have played. The
// emitters play on activation (play on awake), so a spawn starts them. A
// looping effect never hands itself back; its user despawns it.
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
  // The emitters of the object and its children, inactive ones included, looked up once.
  const std::vector<Engine::Ref<Engine::ParticleSystem>>& Particles();
  bool IsLoop() const { return _isLoop; }

 protected:
  void Awake() override;
  virtual Engine::Routine _Play();

 private:
  void _InitDuration();

  bool _durationInitialized = false;
  bool _isLoop = false;
  bool _particlesLooked = false;
  std::vector<Engine::Ref<Engine::ParticleSystem>> _particles;
  Engine::Coroutine _waitRoutine;
};

}  // namespace Drovane
