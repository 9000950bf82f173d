#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Sprite.h"
#include "sprite/UpdateRegister.h"

namespace Quill::TwoD {

// The frames of one viewing direction: three parallel lists, frame i at index
// i; a null entry is a layer file that was not baked.
struct SpriteDirection {
  std::vector<Engine::SpritePtr> body;
  std::vector<Engine::SpritePtr> shadows;
  std::vector<Engine::SpritePtr> colors;
};

// Plays one named frame animation of a character baked from several viewing
// directions, on the fixed step: which frame shows, when the cycle repeats,
// when its frame and time events fire.
class SpriteAnimator : public UpdateRegister {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, SpriteAnimator)
  ENGINE_COMPONENT(SpriteAnimator)

  enum State { STOP = 0, PLAYING_FRAME = 1, PLAYING_DELAY = 2 };
  using OnAnimationEventDelegate = Engine::Signal<const std::string&, int>;

  OnAnimationEventDelegate onAnimationEvent;

  // Set up with the scene object (before Awake, or call Init after).
  std::string m_AnimationName;
  std::string m_IdleAnimationName;
  float m_AnimationDuration = 0.0f;
  float m_NextAnimationDelay = 0.0f;
  std::vector<int> m_AnimationFrameEvents;
  std::vector<float> m_AnimationTimeEvents;
  Engine::Ref<Engine::SpriteRenderer> m_BodyRenderer;
  Engine::Ref<Engine::SpriteRenderer> m_ShadowRenderer;
  Engine::Ref<Engine::SpriteRenderer> m_ColorRenderer;
  std::vector<SpriteDirection> directionSprites;

  void Awake() override;
  // The creation step: frame count, cycle times and the idle sibling. Runs at
  // Awake; call again after changing the set-up fields.
  void Init(bool logRefusal = true);

  const std::string& animationName() const { return m_AnimationName; }
  void SetAnimationName(std::string name) { m_AnimationName = std::move(name); }
  float animationDuration() const { return m_AnimationDuration; }
  // Does not recompute the derived times.
  void SetAnimationDuration(float d) { m_AnimationDuration = d; }
  const std::vector<int>& animationFrameEvents() const { return m_AnimationFrameEvents; }
  Engine::SpriteRenderer* bodyRenderer() const { return m_BodyRenderer.Get(); }
  Engine::SpriteRenderer* shadowRenderer() const { return m_ShadowRenderer.Get(); }
  Engine::SpriteRenderer* colorRenderer() const { return m_ColorRenderer.Get(); }
  void SetBodyRenderer(Engine::SpriteRenderer* r) { m_BodyRenderer = r; }
  void SetShadowRenderer(Engine::SpriteRenderer* r) { m_ShadowRenderer = r; }
  void SetColorRenderer(Engine::SpriteRenderer* r) { m_ColorRenderer = r; }
  State state() const { return state_; }
  void SetState(State s) { state_ = s; }
  bool internalLoop() const { return internalLoop_; }
  void SetInternalLoop(bool v) { internalLoop_ = v; }

  float speed() const { return m_Speed; }
  // Values <= 0 are ignored; the position within the cycle is kept.
  void SetSpeed(float v);
  float totalDuration() const { return m_TotalDuration; }
  // Values <= 0 are ignored; the position within the cycle is kept.
  void SetTotalDuration(float t);
  int direction() const { return m_Direction; }
  // Negative values and values past the last direction are ignored.
  void SetDirection(int dir);
  int maxDirection() const { return static_cast<int>(directionSprites.size()); }
  float remainAnimationTime() const;
  int spriteMax() const { return m_SpriteMax; }
  int spriteCounter() const { return m_SpriteCounter; }
  // False for a set without any frame: such an animator never plays.
  bool hasFrames() const { return m_SpriteMax > 0; }

  void Play();
  void Stop();
  void SetRandomAnimationPosition();
  void SetSprite(int direction, int frame);
  void SetSprite(const Engine::SpritePtr& body, const Engine::SpritePtr& shadow, const Engine::SpritePtr& color);
  void SetDefaultSprite();
  void SetDefaultAnimation(int direction);
  Engine::SpritePtr GetBodySprite(int direction, int index) const;
  Engine::SpritePtr GetShadowSprite(int direction, int index) const;
  Engine::SpritePtr GetColorSprite(int direction, int index) const;

  void FixedUpdateMe() override;

 private:
  void Next();
  void PlayLoop();
  void UpdateTimeCommon(float prevTotalDuration);
  void Notify(int index);

  State state_ = STOP;
  bool internalLoop_ = false;
  int m_Direction = 0;
  int m_SpriteCounter = 0;
  int m_SpriteMax = 0;
  int m_TimeEventIndex = -1;
  float m_TotalDuration = 0.0f;
  float m_NextRepeatRate = 0.0f;
  float m_TimeTotal = 0.0f;
  float m_TimeNext = 0.0f;
  float m_Speed = 1.0f;
  bool m_IsNext = false;
  Engine::Ref<SpriteAnimator> m_IdleAnimator;
};

}  // namespace Quill::TwoD
