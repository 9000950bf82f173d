#include "sprite/SpriteAnimator.h"

#include "engine/Time.h"
#include "engine/core/Random.h"

namespace VantrelPuzzle::Sprite {

void SpriteAnimator::Play() {
  if (_playing) return;
  _playing = true;
  _clock = 0.0f;
  _frameCounter = 0;
  ++_playCount;
}

void SpriteAnimator::Stop() {
  _playing = false;
  _frameCounter = 0;
}

void SpriteAnimator::SetRandomAnimationPosition() {
  const float speed = m_Speed > 0.0f ? m_Speed : 1.0f;
  _clock = Engine::Random::Range(0.0f, (m_AnimationDuration + m_Delay) / speed);
}

void SpriteAnimator::Update() {
  if (!_playing) return;
  _clock += Engine::Time::deltaTime() * m_Speed;
  ++_frameCounter;
}

}  // namespace VantrelPuzzle::Sprite
