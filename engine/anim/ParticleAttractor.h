#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Signal.h"

namespace Engine {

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
