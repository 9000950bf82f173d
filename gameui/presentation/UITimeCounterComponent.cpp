/*
 * Runs a countdown as a coroutine that writes the remaining time, reports progress and ends at the
 * end time. SetData stores the times and callbacks and starts _Count through _Start; each step
 * reads the times afresh, so new values need no restart. _hasJob says that a count is wanted,
 * _timeCounter holds its running routine: hiding clears only the handle, so OnEnable can resume,
 * while ClearData drops both. The auto-fill variant overrides the report hooks to drive an image.
 */
#include "gameui/presentation/UITimeCounterComponent.h"

#include "data/GameTime.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "framework/core/WaitForSecondHolder.h"

namespace VantrelPuzzle {

using Engine::DateTime;

void UITimeComponent::SetTextToClear() {
  if (Engine::Text* t = timeText.Get()) t->SetText({});
}

void UITimeComponent::SetTextToZero() {
  if (Engine::Text* t = timeText.Get()) t->SetText("00:00:00");
}

void UITimeComponent::SetTextToRemainTime(DateTime endTime) {
  Engine::Text* t = timeText.Get();
  if (!t) return;
  const int32_t whole = GameTime::RemainWholeSeconds(endTime);
  if (t == _shownOn && whole == _shownSeconds && t->textRevision() == _shownRevision) return;
  GameTime::FormatRemainSeconds(whole, _shownText);
  t->AssignText(_shownText);
  _shownOn = t;
  // Read after the write so that it includes this label's own change; an earlier value would make
  // the next step write again.
  _shownRevision = t->textRevision();
  _shownSeconds = whole;
}

void UITimeComponent::SetTextToRemainTime(int64_t seconds) {
  if (Engine::Text* t = timeText.Get()) t->SetText(GameTime::ConvertRemainSecondsToText(static_cast<double>(seconds)));
}

void UITimeComponent::RemapReferences(const Engine::CloneMap& map) { map.Remap(timeText); }

void UITimeCounterComponent::SetData(DateTime utcEndTime, std::function<void(float)> onUpdateRemainProgress,
                                     std::function<void(bool)> onEndTimeCount) {
  SetData(GameTime::UtcNow(), utcEndTime, std::move(onUpdateRemainProgress), std::move(onEndTimeCount));
}

// With no count pending, an inactive object only stores the data: enabling it later starts nothing
// until SetData is called again.
void UITimeCounterComponent::SetData(DateTime utcStartTime, DateTime utcEndTime,
                                     std::function<void(float)> onUpdateRemainProgress,
                                     std::function<void(bool)> onEndTimeCount) {
  UtcStartTime = utcStartTime;
  UtcEndTime = utcEndTime;
  _onUpdateRemainProgress01 = std::move(onUpdateRemainProgress);
  _onEndTimeCount = std::move(onEndTimeCount);
  // A running count just goes on with the new times and callbacks.
  if (_hasJob || !gameObject()->activeInHierarchy()) return;
  // Set before _Start, because a count whose end has passed clears it inside that call.
  _hasJob = true;
  _Start();
}

void UITimeCounterComponent::ChangeTime(DateTime utcStartTime, DateTime utcEndTime) {
  // Without a count the new times are dropped, not kept for a later one.
  if (!_hasJob) return;
  UtcStartTime = utcStartTime;
  UtcEndTime = utcEndTime;
}

void UITimeCounterComponent::ClearData() {
  _onUpdateRemainProgress01 = {};
  _onEndTimeCount = {};
  _hasJob = false;
  UtcStartTime = DateTime::MinValue();
  UtcEndTime = DateTime::MinValue();
  if (_timeCounter.IsSet()) StopCoroutine(_timeCounter);
  _timeCounter = {};
}

double UITimeCounterComponent::GetRemainTimeTotalSeconds() const {
  return (UtcEndTime - GameTime::UtcNow()).TotalSeconds();
}

bool UITimeCounterComponent::CheckRemainTime(DateTime utcEndTime) {
  return (utcEndTime - GameTime::UtcNow()).Ticks() > 0;
}

void UITimeCounterComponent::OnEnable() {
  // Hidden while counting: the engine stopped the routine; start again.
  if (_hasJob && !_timeCounter.IsSet()) {
    SetTextToClear();
    _Start();
  }
}

void UITimeCounterComponent::OnDisable() { _timeCounter = {}; }

void UITimeCounterComponent::OnDestroy() { ClearData(); }

void UITimeCounterComponent::_Start() {
  // Emptied first, so that a handle found after the start can only come from a count begun by the
  // end callback.
  _timeCounter = {};
  const Engine::Coroutine handle = StartCoroutine(_Count());
  // A count that ended at once keeps no handle, nor replaces one its end callback started.
  if (handle.IsRunning() && !_timeCounter.IsSet()) _timeCounter = handle;
}

Engine::Routine UITimeCounterComponent::_Count() {
  // An end already passed at the start shows zeros and calls the end callback with true, without a
  // progress report.
  if ((UtcEndTime - GameTime::UtcNow()).Ticks() < 1) {
    SetTextToZero();
    _hasJob = false;
    _timeCounter = {};
    _OnEndTimeCount(true);
    co_return;
  }
  while (true) {
    const DateTime now = GameTime::UtcNow();
    if ((UtcEndTime - now).Ticks() < 1) {
      // Both are reset before the callbacks, so an owner may call SetData from the end callback
      // and begin a new count.
      _timeCounter = {};
      _hasJob = false;
      _OnUpdateRemainProgress(fillDirection == EFillDirection::Front ? 1.0f : 0.0f);
      _OnEndTimeCount(false);
      co_return;
    }
    // The qualified call bypasses the auto-fill override, which would set the image to 0 on each
    // step.
    UITimeComponent::SetTextToRemainTime(UtcEndTime);
    const float ratio = GameTime::ElapsedTimeRatio(UtcStartTime, UtcEndTime, now);
    // An elapsed share of 0.25 is reported as 0.25 for Front and 0.75 for Back.
    if (!endtimeUpdateMode) _OnUpdateRemainProgress(fillDirection == EFillDirection::Front ? ratio : 1.0f - ratio);
    co_yield Drovane::WaitForSecondHolder::WaitForSeconds(StepSeconds);
  }
}

void UITimeCounterComponent::_OnUpdateRemainProgress(float elapsedTime) {
  if (_onUpdateRemainProgress01) _onUpdateRemainProgress01(elapsedTime);
}

void UITimeCounterComponent::_OnEndTimeCount(bool remainTimeIsAlreadyExpired) {
  if (_onEndTimeCount) _onEndTimeCount(remainTimeIsAlreadyExpired);
}

void UITimeCounterAutoFillComponent::SetFillAmount(float fillAmount) {
  if (Engine::Image* image = imageAutoFillAmount.Get()) image->SetFillAmount(fillAmount);
}

// Text set directly has no running share behind it, so the image is emptied as well.
void UITimeCounterAutoFillComponent::SetTextToRemainTime(DateTime endTime) {
  UITimeCounterComponent::SetTextToRemainTime(endTime);
  SetFillAmount(0);
}

void UITimeCounterAutoFillComponent::SetTextToRemainTime(int64_t seconds) {
  UITimeCounterComponent::SetTextToRemainTime(seconds);
  SetFillAmount(0);
}

void UITimeCounterAutoFillComponent::_OnUpdateRemainProgress(float elapsedTime) {
  UITimeCounterComponent::_OnUpdateRemainProgress(elapsedTime);
  // Follows the reports, so with endtimeUpdateMode the image does not move while counting.
  if (autoFill) SetFillAmount(elapsedTime);
}

void UITimeCounterAutoFillComponent::_OnEndTimeCount(bool remainTimeIsAlreadyExpired) {
  UITimeCounterComponent::_OnEndTimeCount(remainTimeIsAlreadyExpired);
  // After a real countdown the image ends empty, even for Front, whose last report was 1; a count
  // expired from the start leaves the fill as it was.
  if (!remainTimeIsAlreadyExpired && autoFill) SetFillAmount(0);
}

void UITimeCounterAutoFillComponent::RemapReferences(const Engine::CloneMap& map) {
  UITimeCounterComponent::RemapReferences(map);
  map.Remap(imageAutoFillAmount);
}

}  // namespace VantrelPuzzle
