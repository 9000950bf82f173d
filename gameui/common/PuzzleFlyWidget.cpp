/*
 * Moves, scales and fades a widget by the clock, then gives it back through Despawn. _Begin stores
 * the run and sets the first pose; Update works out the elapsed time, calls _OnMotionStarted once
 * after the delay, applies the pose and calls Finish at the end. Each pose is computed from the
 * elapsed time alone, not from the pose before it.
 */
#include "gameui/common/PuzzleFlyWidget.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace VantrelPuzzle {

namespace {

// Progress of one phase; a phase of no length jumps to its end once its delay has passed.
float Phase(float t, float delay, float length) {
  // With a delay of 0.2 and a length of 0.5, t = 0.45 gives 0.5, and anything from 0.7 on gives 1.
  if (t < delay) return 0.0f;
  if (length <= 0.0f) return 1.0f;
  return std::min((t - delay) / length, 1.0f);
}

}  // namespace

float PuzzleFlyMotion::Length() const {
  // The phases run side by side from one start, so the last end counts, not the sum: ends at 0.5,
  // 0.3 and 0.9 give 0.9.
  return std::max({moveAniDelay + moveAniTime, scaleAniDelay + scaleAniTime, fadeAniDelay + fadeAniTime});
}

PuzzleFlyMotion::Pose PuzzleFlyMotion::Evaluate(float elapsed, float delay, float startY) const {
  const float t = elapsed - delay;
  Pose pose;
  if (t < 0.0f) {
    pose.y = startY;
    return pose;
  }
  pose.y = startY + height * Engine::EaseValue(moveAniEase, Phase(t, moveAniDelay, moveAniTime));
  pose.scale = Engine::EaseValue(scaleAniEase, Phase(t, scaleAniDelay, scaleAniTime));
  pose.alpha = 1.0f - Engine::EaseValue(fadeAniEase, Phase(t, fadeAniDelay, fadeAniTime));
  return pose;
}

Engine::RectTransform* PuzzleFlyWidget::RectTr() const { return dynamic_cast<Engine::RectTransform*>(transform()); }

float PuzzleFlyWidget::_Begin(float delayTime, Engine::Vector2 startPos, std::function<void()> endCall) {
  _delay = std::max(delayTime, 0.0f);
  _total = _delay + std::max(motion.Length(), 0.0f);
  _startPos = startPos;
  _endCall = std::move(endCall);
  _startTime = Engine::Time::time();
  _playing = true;
  _moving = false;
  gameObject()->SetActive(true);
  // Applied at once, so a reused widget does not keep its last pose until the next Update.
  _Apply(0.0f);
  return _total;
}

void PuzzleFlyWidget::Update() {
  if (!_playing) return;
  const float elapsed = Engine::Time::time() - _startTime;
  if (!_moving && elapsed >= _delay) {
    _moving = true;
    _OnMotionStarted();
    // The hook may have ended the run, and a finished widget must not be posed again.
    if (!_playing) return;
  }
  _Apply(elapsed);
  if (elapsed >= _total) Finish();
}

void PuzzleFlyWidget::_Apply(float elapsed) {
  const PuzzleFlyMotion::Pose pose = motion.Evaluate(elapsed, _delay, _startPos.y);
  Engine::Transform* t = transform();
  t->SetLocalPosition({_startPos.x, pose.y, t->localPosition().z});
  t->SetLocalScale({pose.scale, pose.scale, 1.0f});
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(pose.alpha);
}

void PuzzleFlyWidget::Finish() {
  if (!_playing) return;
  // Cleared before the callback, so a Finish called from inside it returns at once and the
  // callback runs once.
  _playing = false;
  // Moved out first: the call may start the next number before this one goes back.
  auto endCall = std::move(_endCall);
  _endCall = nullptr;
  if (endCall) endCall();
  Despawn();
}

// A widget despawned in mid-flight drops its callback without calling it.
void PuzzleFlyWidget::OnDespawn(Drovane::BasePool* pool) {
  _playing = false;
  _endCall = nullptr;
  Drovane::MonoBehaviourPoolObject::OnDespawn(pool);
}

void PuzzleFlyWidget::RemapReferences(const Engine::CloneMap& map) { map.Remap(canvasGroup); }

}  // namespace VantrelPuzzle
