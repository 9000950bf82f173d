#pragma once
#include <functional>

#include "engine/Ref.h"
#include "engine/anim/Ease.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace Engine {
class CanvasGroup;
class CloneMap;
class RectTransform;
}  // namespace Engine

namespace VantrelPuzzle {

// The rise, pop-in and fade the flying board numbers share. Each phase waits
// for the number's own delay, then for its phase delay.
struct PuzzleFlyMotion {
  float height = 30.0f;
  float moveAniDelay = 0.0f;
  float moveAniTime = 1.0f;
  Engine::Ease moveAniEase = Engine::Ease::OutCirc;
  float scaleAniDelay = 0.0f;
  float scaleAniTime = 0.2f;
  Engine::Ease scaleAniEase = Engine::Ease::InBack;
  float fadeAniDelay = 0.0f;
  float fadeAniTime = 1.0f;
  Engine::Ease fadeAniEase = Engine::Ease::OutCirc;

  // The longest phase, its delay included.
  float Length() const;

  struct Pose {
    float y = 0.0f;
    float scale = 0.0f;
    float alpha = 1.0f;
  };
  // Where a number that started at `startY` with `delay` stands `elapsed` seconds later.
  Pose Evaluate(float elapsed, float delay, float startY) const;
};

// A pooled number on the battle screen: placed, popped in, risen and faded
// on game time; at the end it runs its end call and goes back to its pool.
class PuzzleFlyWidget : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, PuzzleFlyWidget)

  PuzzleFlyWidget(const PuzzleFlyWidget& other)
      : Drovane::MonoBehaviourPoolObject(other), motion(other.motion), canvasGroup(other.canvasGroup) {}

  PuzzleFlyMotion motion;
  // Faded with the number; without one the alpha is left alone.
  Engine::Ref<Engine::CanvasGroup> canvasGroup;

  Engine::RectTransform* RectTr() const;
  bool IsPlaying() const { return _playing; }
  float StartDelay() const { return _delay; }
  float TotalTime() const { return _total; }
  Engine::Vector2 StartPos() const { return _startPos; }
  // Ends the number now, as its last frame would.
  void Finish();

  void RemapReferences(const Engine::CloneMap& map) override;
  void OnDespawn(Drovane::BasePool* pool) override;

 protected:
  PuzzleFlyWidget() = default;
  // Places the number at scale 0 and alpha 1; returns delay + longest phase.
  float _Begin(float delayTime, Engine::Vector2 startPos, std::function<void()> endCall);
  // Once the number's own delay has passed and its motion begins.
  virtual void _OnMotionStarted() {}
  void Update() override;

 private:
  void _Apply(float elapsed);

  bool _playing = false;
  bool _moving = false;
  float _startTime = 0.0f;
  float _delay = 0.0f;
  float _total = 0.0f;
  Engine::Vector2 _startPos{};
  std::function<void()> _endCall;
};

}  // namespace VantrelPuzzle
