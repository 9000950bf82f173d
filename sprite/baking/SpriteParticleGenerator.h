#pragma once
#include <string>

#include "sprite/baking/SpriteGenerator.h"

namespace Quill::TwoD {

// Bakes a particle effect: per direction a fresh instance of the template
// under the root, captured on the game clock at a speed that fits the
// captures into the effect's own length. The colour packs are the model's
// materials, so an effect bakes no colour layer.
class SpriteParticleGenerator : public SpriteGenerator {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, SpriteParticleGenerator)

  SpriteParticleGenerator() { m_AnimationFrameRate = 8.0f; }

  float originalAnimationDuration() const { return m_OriginalAnimationDuration; }
  void SetOriginalAnimationDuration(float value) { m_OriginalAnimationDuration = value; }
  Engine::Ref<Engine::GameObject> particleSystemTemplate;
  std::string outputMaterial;
  // The output folder's name; empty takes the manager's character name.
  std::string outputName;

  std::string ValidationError() const override;
  bool isParticle() const override { return true; }
  Engine::GameObject* particleInstance() const { return m_ParticleSystem.Get(); }
  float timeSpeed() const { return m_TimeSpeed; }
  int spritePerFrame() const { return m_SpritePerFrame; }

  void Start() override;

 protected:
  // The frame count and the game clock's speed during capture.
  void SetupAnimation() override;
  void TakeAnimation() override { TakeAllFramesOfADirection(); }
  void TakeAllFramesOfADirection();
  void Take() override { TakeAFrameOfADirection(); }
  void TakeAFrameOfADirection();
  Engine::Routine CoTakeAFrameOfADirection() { return CoTake(); }
  Engine::GameObject* ShadowSubject() const override { return m_ParticleSystem.Get(); }
  void BeforeNextDirection() override {}
  float DirectionGap() const override { return 0.5f; }
  float TimeScaleBetweenFrames() const override { return m_TimeSpeed; }
  Manager::RotateAxis Axis() const override { return Manager::RotateAxis::Y; }
  std::string OutputName() const override { return outputName.empty() ? m_CharacterName : outputName; }

 private:
  int m_SpritePerFrame = 1;
  float m_TimeSpeed = 1.0f;
  Engine::Ref<Engine::GameObject> m_ParticleSystem;
};

}  // namespace Quill::TwoD
