#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Drovane {

// The least of a particle emitter a pooled effect needs: whether it loops and
// how long one play lasts. It plays while its object is active. Stands in
// until the engine carries particle emitters of its own.
class ParticleEmitter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, ParticleEmitter)
  ENGINE_COMPONENT(ParticleEmitter)

  bool loop = false;
  float duration = 1.0f;
};

}  // namespace Drovane
