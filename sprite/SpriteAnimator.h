#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Sprite {

// One direction-dependent sprite animation of a 2D character, as play state:
// nothing is drawn.
class SpriteAnimator : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Sprite, SpriteAnimator)
  ENGINE_COMPONENT(SpriteAnimator)

  std::string m_AnimationName;
  float m_AnimationDuration = 1.0f;
  // The pause before the next cycle, and the playback speed.
  float m_Delay = 0.0f;
  float m_Speed = 1.0f;

  // From the start; nothing when already playing.
  void Play();
  void Stop();
  void SetDirection(int dir) { _direction = dir; }
  // The clock moves to a random time within one cycle.
  void SetRandomAnimationPosition();

  bool IsPlaying() const { return _playing; }
  int Direction() const { return _direction; }
  float Clock() const { return _clock; }
  int FrameCounter() const { return _frameCounter; }
  int PlayCount() const { return _playCount; }
  void Update() override;

 private:
  bool _playing = false;
  int _direction = 0;
  float _clock = 0.0f;
  int _frameCounter = 0;
  int _playCount = 0;
};

}  // namespace VantrelPuzzle::Sprite
