/*
 * Bakes a particle effect by running the game clock at a speed that fits the captures into the
 * effect's length. SetupAnimation derives the frame count and that speed,
 * TakeAllFramesOfADirection replaces the effect instance and starts the frame timer, and
 * TakeAFrameOfADirection applies the speed and starts one capture coroutine.
 */
#include "sprite/baking/SpriteParticleGenerator.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Time.h"

namespace Quill::TwoD {

void SpriteParticleGenerator::Start() {
  SpriteGenerator::Start();
  // Must follow the base Start, so that nothing it put in the list survives.
  m_Colors.clear();
}

void SpriteParticleGenerator::SetupAnimation() {
  m_SpriteQuantity = static_cast<int>(std::nearbyint(m_AnimationFrameRate * m_AnimationDuration));
  m_SpritePerFrame = (m_ShadowType == Manager::ShadowType::RealShadow ? 2 : 1) + (HasColor() ? 1 : 0);
  m_SpritePerDirection = m_SpritePerFrame;
  if (Manager* m = GetComponent<Manager>(); m && m->shotSpeed() > 0.0f) {
    const int captures = m_SpriteQuantity * m_SpritePerFrame;
    // 12 frames of 2 textures are 24 captures; at 6 captures per second they take 4 s, so a 1.5 s
    // effect runs at 1.5 / 4 = 0.375. Without a manager or a measured speed, m_TimeSpeed keeps its
    // value.
    m_TimeSpeed = m_OriginalAnimationDuration / (static_cast<float>(captures) / m->shotSpeed());
  }
}

std::string SpriteParticleGenerator::ValidationError() const {
  const int quantity = static_cast<int>(std::nearbyint(m_AnimationFrameRate * m_AnimationDuration));
  const int perFrame = (m_ShadowType == Manager::ShadowType::RealShadow ? 2 : 1) + (HasColor() ? 1 : 0);
  // Fewer frames than textures per frame would make the repeat interval 0.
  if (quantity < 1 || quantity < perFrame)
    return fmt::format("validation: particle generator \"{}\" has {} frames, fewer than its {} textures per frame",
                       m_AnimationName, quantity, perFrame);
  if (!particleSystemTemplate)
    return fmt::format("validation: particle generator \"{}\" has no effect", m_AnimationName);
  return {};
}

void SpriteParticleGenerator::TakeAllFramesOfADirection() {
  m_Count = 0;
  NewTextureLists();
  if (Engine::GameObject* old = m_ParticleSystem.Get()) Engine::Object::Destroy(old);
  m_ParticleSystem = nullptr;
  if (Engine::GameObject* source = particleSystemTemplate.Get()) {
    Engine::GameObject* instance = Engine::GameObject::Instantiate(source, m_RootObject.Get());
    instance->transform()->SetLocalPosition({0, 0, 0});
    instance->transform()->SetLocalRotation(Engine::Quaternion::identity());
    instance->transform()->SetLocalScale({1, 1, 1});
    instance->SetActive(true);
    m_ParticleSystem = instance;
  }
  if (m_SpriteQuantity < 2) {
    TakeAFrameOfADirection();
  } else {
    const int perFrame = std::max(1, m_SpritePerFrame);
    // Integer division: 12 frames at 2 textures each give 6 steps, 0.25 s apart for a 1.5 s
    // effect.
    const float interval = m_OriginalAnimationDuration / static_cast<float>(m_SpriteQuantity / perFrame);
    StartFrameTimer(interval);
  }
}

void SpriteParticleGenerator::TakeAFrameOfADirection() {
  Engine::Time::SetTimeScale(m_TimeSpeed);
  StartCoroutine(CoTakeAFrameOfADirection());
}

}  // namespace Quill::TwoD
