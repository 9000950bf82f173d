#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Engine {
class ParticleSystem;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::DevTools {

// Emits particles on demand and counts those a particle attractor catches.
class TestParticleEmit : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestParticleEmit)
  ENGINE_COMPONENT(TestParticleEmit)

  int32_t score = 0;

  static void EmitParticles(Engine::ParticleSystem* particleSystem);
  // Bound to an attractor's arrival: the text shows the score and its animator replays.
  void OnParticleAttracted(Engine::Text* text);
};

}  // namespace VantrelPuzzle::DevTools
