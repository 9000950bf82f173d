/*
 * Emits five particles per request and keeps a running count of arrivals, which it writes into the
 * text passed with each one.
 */
#include "devtools/dev/testscene/TestParticleEmit.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleAttractor.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::DevTools {

void TestParticleEmit::EmitParticles(Engine::ParticleSystem* particleSystem) {
  if (particleSystem) particleSystem->Emit(5);
}

void TestParticleEmit::OnParticleAttracted(Engine::Text* text) {
  ++score;
  // The score has already risen, so an arrival without a text still counts.
  if (!text) return;
  text->SetText(std::to_string(score));
  if (Engine::Animator* animator = text->gameObject()->GetComponent<Engine::Animator>()) animator->Play(0, -1, 0.0f);
}

}  // namespace VantrelPuzzle::DevTools
